/*
 * Counts threads between Enter and Leave under one mutex. The last Leave wakes every
 * WaitUntilUnused caller, and each caller checks the count again in a loop before it returns.
 */
#include "core/device/device_use.h"

#include <wx/thread.h>

namespace {
wxMutex& Lock() {
  static wxMutex lock;
  return lock;
}
wxCondition& Unused() {
  static wxCondition cond(Lock());
  return cond;
}
int users = 0;
}  // namespace

void DeviceUse::Enter() {
  wxMutexLocker locker(Lock());
  ++users;
}

void DeviceUse::Leave() {
  wxMutexLocker locker(Lock());
  if (--users == 0) Unused().Broadcast();
}

void DeviceUse::WaitUntilUnused() {
  wxMutexLocker locker(Lock());
  while (users > 0) Unused().Wait();
}

int DeviceUse::Users() {
  wxMutexLocker locker(Lock());
  return users;
}
