#include "modal_driver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/utils.h>

#include <algorithm>

#include "pointer.h"

namespace {
std::vector<wxDialog*> open_modals;
}  // namespace

const std::vector<wxDialog*>& OpenModals() { return open_modals; }

ModalDriver::ModalDriver() : script_([this] { Rescue(); }) {
  Register();
  // A folder chooser can take seconds to come up on a busy machine.
  script_.set_timeout(15000);
  rescue_timer_.Bind(wxEVT_TIMER, &ModalDriver::OnRescueTick, this);
}

ModalDriver::~ModalDriver() {
  Unregister();
  open_modals.clear();
  script_.Stop();
  rescue_timer_.Stop();
}

void ModalDriver::Wait(const std::string& name, Ready ready, Act act) {
  script_.Add(name, ready, act);
}

namespace {
// Whether the window manager has put `dialog` on the screen: it lists it
// among its clients and the server has mapped it in its frame. Native
// dialogs included, which the toolkit does not size.
bool OnScreen(wxDialog* dialog) {
  GtkWidget* top = dialog->GetHandle();
  GdkWindow* native = top ? gtk_widget_get_window(top) : NULL;
  return native && !(gdk_window_get_state(native) & GDK_WINDOW_STATE_WITHDRAWN) &&
         StackingIndex(top) >= 0;
}
}  // namespace

bool ModalDriver::Settled(const Where& where) {
  // Until the window manager has put every open dialog on the screen a
  // dialog may still move, or be off the screen, under the pointer.
  if (!std::all_of(open_modals.begin(), open_modals.end(), OnScreen)) return false;
  const wxPoint point = where();
  if (point == wxPoint(-1, -1)) return false;
  if (!Pointer::IsAt(point)) {
    settled_ = 0;
    Pointer::SendMove(point);
    return false;
  }
  // Stays there a moment: the window may still be moving.
  return ++settled_ >= 3;
}

void ModalDriver::Point(const std::string& name, Where where) {
  script_.Add("pointer on " + name, [this, where] { return Settled(where); }, Act());
}

void ModalDriver::Click(const std::string& name, Where where, Ready done) {
  // A press at the spot of one a moment ago would make a double-click.
  script_.Add("pointer on " + name,
              [this, where] { return Settled(where) && Pointer::MayPress(); },
              [this] {
                waits_ = 0;
                Pointer::SendClick();
              });
  script_.Add(name + " done",
              [this, where, done] {
                if (done()) return true;
                if (++waits_ % 100 == 0 && Pointer::IsAt(where()) && Pointer::MayPress())
                  Pointer::SendClick();
                return false;
              },
              Act());
}

void ModalDriver::Run() { script_.Run(20); }

int ModalDriver::Enter(wxDialog* dialog) {
  open_modals.push_back(dialog);
  return wxID_NONE;
}

void ModalDriver::Exit(wxDialog* dialog) {
  open_modals.erase(std::remove(open_modals.begin(), open_modals.end(), dialog),
                    open_modals.end());
}

void ModalDriver::Rescue() { rescue_timer_.Start(200); }

void ModalDriver::OnRescueTick(wxTimerEvent&) {
  // The innermost first; a native chooser answers through GTK.
  if (open_modals.empty()) {
    rescue_timer_.Stop();
    return;
  }
  wxDialog* last = open_modals.back();
  if (dynamic_cast<wxDirDialog*>(last))
    gtk_dialog_response(GTK_DIALOG(last->GetHandle()), GTK_RESPONSE_CANCEL);
  else
    last->EndModal(wxID_ABORT);
}

wxPoint ScreenCentre(wxWindow* window) {
  if (!window || !window->IsShownOnScreen()) return wxPoint(-1, -1);
  const wxRect rect = window->GetScreenRect();
  return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

wxString ChooserFolder(wxDirDialog* chooser) {
  gchar* folder =
      gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser->GetHandle()));
  const wxString result = folder ? wxString::FromUTF8(folder) : wxString();
  g_free(folder);
  return result;
}

namespace {
// Screen rectangle of a GTK widget, from its toplevel's origin.
wxRect WidgetScreenRect(GtkWidget* widget) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  GdkWindow* native = gtk_widget_get_window(top);
  if (!native || !gtk_widget_get_mapped(widget)) return wxRect();
  int x = 0;
  int y = 0;
  if (!gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y)) return wxRect();
  int ox = 0;
  int oy = 0;
  gdk_window_get_origin(native, &ox, &oy);
  return wxRect(ox + x, oy + y, gtk_widget_get_allocated_width(widget),
                gtk_widget_get_allocated_height(widget));
}
}  // namespace

wxPoint ChooserAcceptButton(wxDirDialog* chooser) {
  GtkWidget* button = gtk_dialog_get_widget_for_response(
      GTK_DIALOG(chooser->GetHandle()), GTK_RESPONSE_ACCEPT);
  if (!button) return wxPoint(-1, -1);
  const wxRect rect = WidgetScreenRect(button);
  if (rect.IsEmpty()) return wxPoint(-1, -1);
  return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

wxRect ServerFrame(GtkWidget* toplevel) {
  GdkRectangle frame = {0, 0, 0, 0};
  if (GdkWindow* native = toplevel ? gtk_widget_get_window(toplevel) : NULL)
    gdk_window_get_frame_extents(native, &frame);
  return wxRect(frame.x, frame.y, frame.width, frame.height);
}

int StackingIndex(GtkWidget* toplevel) {
  GdkWindow* native = toplevel ? gtk_widget_get_window(toplevel) : NULL;
  if (!native) return -1;
  Display* display = GDK_WINDOW_XDISPLAY(native);
  const Window client = GDK_WINDOW_XID(native);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = NULL;
  // The window manager's list of its clients, bottom to top.
  if (XGetWindowProperty(display, DefaultRootWindow(display),
                         XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False), 0,
                         4096, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) != Success || !data)
    return -1;
  int index = -1;
  const Window* windows = reinterpret_cast<const Window*>(data);
  for (unsigned long i = 0; i < count; ++i)
    if (windows[i] == client) index = static_cast<int>(i);
  XFree(data);
  return index;
}
