#ifndef TREVANTO_CORE_DEVICE_DEVICE_SERVICE_H_
#define TREVANTO_CORE_DEVICE_DEVICE_SERVICE_H_

#include <plist/plist.h>

class Device;

// The one entry to the device library: lists devices, creates and frees them.
// Called by the detection thread with AppData::current_device_list_lock_
// held; ExchangeService only while no worker runs (tests).
class DeviceService {
 public:
  explicit DeviceService(void* service) : service_(service) {}
  DeviceService(const DeviceService&) = delete;
  DeviceService& operator=(const DeviceService&) = delete;

  // Array of device id strings, owned by the caller (NULL when unavailable).
  plist_t GetDeviceList();
  // NULL when the library cannot create the device.
  Device* CreateDevice(const char* id);
  void FreeDevice(Device* device);

  void* service() const { return service_; }
  // Puts another library service in place and returns the previous one, so
  // a test can wrap the library to watch its calls.
  void* ExchangeService(void* service) {
    void* previous = service_;
    service_ = service;
    return previous;
  }

 private:
  void* Word(int index) const;

  void* service_;  // S: table of function pointers
};

#endif  // TREVANTO_CORE_DEVICE_DEVICE_SERVICE_H_
