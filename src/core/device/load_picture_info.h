#ifndef TREVANTO_CORE_DEVICE_LOAD_PICTURE_INFO_H_
#define TREVANTO_CORE_DEVICE_LOAD_PICTURE_INFO_H_

#include <wx/event.h>
#include <wx/image.h>
#include <wx/string.h>

#include "core/event_payload.h"

// One turn of a picture loader: the navigation pane's answer (which icon
// next) and the loader's result. Lives on the loader's stack and travels by
// pointer as the payload of the begin and end events; the loader waits
// while the pane reads or writes it.
class LoadPictureInfo {
 public:
  LoadPictureInfo() {}
  virtual ~LoadPictureInfo() {}

  bool stop_ = false;    // every icon has had its attempt: the loader ends
  bool skip_ = false;    // nothing to do now: the loader asks again
  bool loaded_ = false;  // image_ holds a usable thumbnail
  int generation_ = 0;   // the sending loader's generation
  int index_ = 0;        // the icon's index in its view
  wxString path_;        // the picture's device path
  // The 100 x 100 thumbnail. An image, not a bitmap: the loader thread may
  // not make toolkit bitmaps; the pane makes one on the GUI thread.
  wxImage image_;

  // The record an event carries; NULL when its payload holds none.
  static LoadPictureInfo* FromEvent(const wxThreadEvent& event) {
    return PayloadPointer<LoadPictureInfo>(event);
  }
};

#endif  // TREVANTO_CORE_DEVICE_LOAD_PICTURE_INFO_H_
