#ifndef TREVANTO_CORE_EVENT_PAYLOAD_H_
#define TREVANTO_CORE_EVENT_PAYLOAD_H_

#include <wx/any.h>
#include <wx/event.h>

// The record pointer a worker's event carries as its payload; NULL when the
// payload holds no T* (or nothing at all). The toolkit's own getter asserts
// on a wrong type and then reads the payload anyway.
// Any thread; reads the event only.
template <typename T>
T* PayloadPointer(const wxThreadEvent& event) {
  // Reaches the payload without the getter.
  struct Access : wxThreadEvent {
    using wxThreadEvent::m_payload;
  };
  const wxAny& payload = event.*(&Access::m_payload);
  if (!payload.CheckType<T*>()) return NULL;
  return payload.As<T*>();
}

#endif  // TREVANTO_CORE_EVENT_PAYLOAD_H_
