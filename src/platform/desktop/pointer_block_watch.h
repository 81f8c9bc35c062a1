#ifndef TREVANTO_PLATFORM_DESKTOP_POINTER_BLOCK_WATCH_H_
#define TREVANTO_PLATFORM_DESKTOP_POINTER_BLOCK_WATCH_H_

#include <functional>

class wxWindow;

// Tells a control when a modal dialog takes the pointer away from it. GTK
// then stops sending the control pointer events, a leave included: a
// message box shadows it with its grab, an application-modal dialog makes
// its top-level window insensitive. So a hover face would stay on, and a
// tool tip shown for it (or one that a small move of the pointer brings up
// meanwhile) would stay over the dialog. While the control is blocked it
// shows no tool tip; a tip shown when the block starts is closed.
// GUI thread only.
class PointerBlockWatch {
 public:
  typedef std::function<void()> Proc;

  PointerBlockWatch() = default;
  ~PointerBlockWatch();
  PointerBlockWatch(const PointerBlockWatch&) = delete;
  PointerBlockWatch& operator=(const PointerBlockWatch&) = delete;

  // Starts watching `window`, which has its native widget; `blocked` runs
  // each time a block starts. Call once.
  void Watch(wxWindow* window, Proc blocked);
  // True while a grab elsewhere or a disabled top-level window keeps the
  // pointer from the window.
  bool blocked() const { return blocked_; }

 private:
  static void OnGrabNotify(void* widget, int was_grabbed, void* self);
  static void OnStateFlagsChanged(void* widget, int previous, void* self);
  static int OnQueryTooltip(void* widget, int x, int y, int keyboard, void* tooltip,
                            void* self);
  void Update();

  wxWindow* window_ = nullptr;
  void* widget_ = nullptr;  // the window's widget, referenced while watched
  unsigned long handlers_[3] = {0, 0, 0};
  Proc proc_;
  bool shadowed_ = false;
  bool blocked_ = false;
};

#endif  // TREVANTO_PLATFORM_DESKTOP_POINTER_BLOCK_WATCH_H_
