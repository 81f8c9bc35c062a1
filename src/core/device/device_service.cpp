/*
 * Calls the device library through the function table that service_ points to, passing service_
 * back with each call. CreateDevice wraps the library's object in a new Device; FreeDevice returns
 * that object to the library, then deletes the wrapper.
 */
#include "core/device/device_service.h"

#include <stddef.h>

#include "core/device/device.h"
#include "platform/device_library/pod_device_library.h"

void* DeviceService::Word(int index) const {
  return static_cast<void* const*>(service_)[index];
}

plist_t DeviceService::GetDeviceList() {
  if (!service_) return NULL;
  return reinterpret_cast<PodServiceGetDeviceListFn>(
      Word(POD_SERVICE_GET_DEVICE_LIST))(service_);
}

Device* DeviceService::CreateDevice(const char* id) {
  if (!service_) return NULL;
  void* object = reinterpret_cast<PodServiceCreateDeviceFn>(
      Word(POD_SERVICE_CREATE_DEVICE))(service_, id);
  // A NULL object yields no Device, so there is no wrapper to free.
  if (!object) return NULL;
  return new Device(object);
}

void DeviceService::FreeDevice(Device* device) {
  if (!device) return;
  reinterpret_cast<PodServiceFreeDeviceFn>(Word(POD_SERVICE_FREE_DEVICE))(
      service_, device->object_);
  delete device;
}
