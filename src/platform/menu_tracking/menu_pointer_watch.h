#ifndef TREVANTO_PLATFORM_MENU_TRACKING_MENU_POINTER_WATCH_H_
#define TREVANTO_PLATFORM_MENU_TRACKING_MENU_POINTER_WATCH_H_

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/timer.h>

// Watches the pointer while a popped-up menu runs its own modal loop.
// The toolkit offers no filter on that loop's mouse messages, so the
// pointer's screen position is sampled on a short timer instead (a timer
// started before the menu pops up keeps firing inside its loop, and the
// pointer position follows the pointer during the menu's grab).
// GUI thread only.
class MenuPointerWatch : public wxTimer {
 public:
  typedef std::function<void(const wxPoint& screen_point)> Proc;

  explicit MenuPointerWatch(Proc proc, int interval_ms = 10);
  ~MenuPointerWatch() override;

  // Starts watching `menu`, the menu about to pop up: `proc` gets a sample
  // on every tick while the menu is open, and one last sample as it closes
  // (the closing press's point when a press closed it, else the pointer's).
  // Nothing comes after that: a command chosen in the menu is handled
  // before the popping-up call returns, and a dialog it opens must not be
  // taken for pointer moves over the menu.
  bool Install(wxMenu* menu);
  void Remove();
  bool IsInstalled() const { return IsRunning(); }

  // The screen point of the last press the open menu took; false when there
  // was none. GTK keeps a press beside an open menu from the window under
  // the pointer, where other platforms pass it on after closing the menu.
  bool LastPress(wxPoint* screen_point) const;

  void Notify() override;

 private:
  static int OnMenuPress(void* widget, void* event, void* self);
  static void OnMenuClosed(void* widget, void* self);
  // The menu and each of its submenus: whichever is open takes the press.
  void Connect(wxMenu* menu, bool root);
  void Disconnect();
  bool MenuOpen() const;

  Proc proc_;
  int interval_ms_;
  struct Connection {
    void* widget;  // a menu's GTK widget, referenced while watched
    unsigned long handler;
  };
  std::vector<Connection> connections_;
  void* root_ = nullptr;  // the popped-up menu's widget
  bool closed_ = false;
  bool pressed_ = false;
  wxPoint press_;
};

// Closes a menu that is popped up, so that the call that popped it up
// returns. A menu that is not open is left alone.
void CancelPopupMenu(wxMenu* menu);

#endif  // TREVANTO_PLATFORM_MENU_TRACKING_MENU_POINTER_WATCH_H_
