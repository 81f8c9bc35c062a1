#ifndef TREVANTO_CORE_DEVICE_DEVICE_USE_H_
#define TREVANTO_CORE_DEVICE_DEVICE_USE_H_

// Threads that use a device of the table without holding the table's lock
// (export threads) announce it here, so that a detection run frees the
// table's devices only once no such thread can still be inside the device
// library with one of them.
// Any thread; a lock of its own guards the count of users.
class DeviceUse {
 public:
  DeviceUse() = delete;
  static void Enter();
  static void Leave();
  // Returns once no thread is between Enter and Leave.
  static void WaitUntilUnused();
  static int Users();
};

class DeviceUseScope {
 public:
  DeviceUseScope() { DeviceUse::Enter(); }
  ~DeviceUseScope() { DeviceUse::Leave(); }
  DeviceUseScope(const DeviceUseScope&) = delete;
  DeviceUseScope& operator=(const DeviceUseScope&) = delete;
};

#endif  // TREVANTO_CORE_DEVICE_DEVICE_USE_H_
