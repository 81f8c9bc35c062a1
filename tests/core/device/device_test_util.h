#ifndef TREVANTO_TESTS_CORE_DEVICE_DEVICE_TEST_UTIL_H_
#define TREVANTO_TESTS_CORE_DEVICE_DEVICE_TEST_UTIL_H_

#include <memory>
#include <string>
#include <vector>

#include <plist/plist.h>

#include "core/device/device.h"
#include "core/device/device_service.h"
#include "device_generator.h"

// The test's thread only: each test holds a service and devices of its own.
//
// A service of its own per test, so tests never share device objects.
class ServiceHolder {
 public:
  ServiceHolder();
  ~ServiceHolder();
  DeviceService& get() { return service_; }

 private:
  DeviceService service_;
};

// Frees a tree at the end of a scope.
struct PlistFree {
  void operator()(void* tree) const { plist_free(static_cast<plist_t>(tree)); }
};
typedef std::unique_ptr<void, PlistFree> PlistPtr;

// Frees a device at the end of a scope.
class DeviceHolder {
 public:
  DeviceHolder(DeviceService& service, const char* id)
      : service_(service), device_(service.CreateDevice(id)) {}
  ~DeviceHolder() { service_.FreeDevice(device_); }
  Device* get() const { return device_; }
  Device* operator->() const { return device_; }

 private:
  DeviceService& service_;
  Device* device_;
};

// A small device plan: every list has a few items.
devgen::DeviceSpec SmallSpec(const std::string& id);
// The device ids the service lists, in order.
std::vector<std::string> ListedIds(DeviceService& service);
// The names in `dir` (not recursive), sorted; hidden ones too.
std::vector<std::string> DirNames(const std::string& dir);
std::string ReadAll(const std::string& path);
bool Exists(const std::string& path);

#endif  // TREVANTO_TESTS_CORE_DEVICE_DEVICE_TEST_UTIL_H_
