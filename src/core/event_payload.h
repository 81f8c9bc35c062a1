#ifndef TREVANTO_CORE_EVENT_PAYLOAD_H_
#define TREVANTO_CORE_EVENT_PAYLOAD_H_

#include <wx/any.h>
#include <wx/event.h>

// Reads what a worker's event carries as its payload only when it is of the
// expected type. The toolkit's own getter asserts on a wrong type and then
// reads the payload anyway.
// Any thread; reads the event only.

// Copies the payload into `value` when it is a T; false otherwise (also
// when there is none).
template <typename T>
bool PayloadValue(const wxThreadEvent& event, T* value) {
  // Reaches the payload without the getter.
  struct Access : wxThreadEvent {
    using wxThreadEvent::m_payload;
  };
  const wxAny& payload = event.*(&Access::m_payload);
  if (!payload.CheckType<T>()) return false;
  *value = payload.As<T>();
  return true;
}

// The record pointer the payload holds; NULL when it holds no T*.
template <typename T>
T* PayloadPointer(const wxThreadEvent& event) {
  T* pointer = NULL;
  return PayloadValue<T*>(event, &pointer) ? pointer : NULL;
}

#endif  // TREVANTO_CORE_EVENT_PAYLOAD_H_
