#ifndef TREVANTO_CORE_DEVICE_DO_LOAD_PICTURE_H_
#define TREVANTO_CORE_DEVICE_DO_LOAD_PICTURE_H_

#include <wx/string.h>
#include <wx/thread.h>

#include "core/device/load_picture_info.h"
#include "core/handshake.h"

// The two thumbnail loaders, one design: a detached thread that asks the
// navigation pane which picture comes next (begin event), copies it from
// the selected device into the device's working folder, makes a 100 x 100
// thumbnail and hands it back (end event). It ends once its generation
// counter has moved on (new scan, new selection, shut-down), when the pane
// answers stop, or when a handshake is not delivered.
// Touches no window. It holds its count lock, and inside it
// AppData::current_device_list_lock_, through each fetch, and neither across
// the begin or end handshake.
class DoLoadPicture : public wxThread {
 public:
  // What tells the two kinds apart.
  struct Kind {
    int* count;
    wxMutex* count_lock;
    int begin_event;
    int end_event;
    const char* folder;  // under the device's working folder
  };

  virtual ~DoLoadPicture() {}

  int generation() const { return generation_; }

  // Copies the picture at info.path_ from the selected device and sets
  // info.image_ and info.loaded_. Takes the device table's lock.
  void LoadOnePictureFromDevice(LoadPictureInfo& info);

 protected:
  // Reads the kind's generation counter under its lock.
  explicit DoLoadPicture(const Kind& kind);
  virtual ExitCode Entry() wxOVERRIDE;

 private:
  // First member: the loader counts as running from its construction, so
  // an exit right after Run() still waits for it.
  WorkerScope worker_scope_;
  const Kind& kind_;
  int generation_;
};

class DoLoadCameraRollPicture : public DoLoadPicture {
 public:
  DoLoadCameraRollPicture();
};

class DoLoadPhotoPicture : public DoLoadPicture {
 public:
  DoLoadPhotoPicture();
};

#endif  // TREVANTO_CORE_DEVICE_DO_LOAD_PICTURE_H_
