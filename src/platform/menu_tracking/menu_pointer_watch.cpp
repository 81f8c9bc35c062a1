/*
 * The watch is a repeating timer plus GTK signal hooks on the popped-up menu's widget and each
 * submenu widget, each widget referenced while hooked. Install drops earlier hooks, clears the
 * press and close flags, hooks, then starts the timer. While the root is visible and not closed,
 * each tick passes the pointer position to the callback. The root's deactivate stops the timer and
 * sends one last point, the recorded press or else the pointer. Remove and the destructor stop the
 * timer before unhooking.
 */
#include "platform/menu_tracking/menu_pointer_watch.h"

#include <gtk/gtk.h>

#include <wx/utils.h>

namespace {
// True when the screen point lies on the window of an open menu.
bool OnOpenMenu(GtkWidget* menu, int x, int y) {
  if (!gtk_widget_get_mapped(menu)) return false;
  GtkWidget* top = gtk_widget_get_toplevel(menu);
  GdkWindow* window = top != NULL ? gtk_widget_get_window(top) : NULL;
  if (window == NULL) return false;
  int left = 0, top_y = 0;
  // Origin in screen coordinates, matching the press's x_root and y_root.
  gdk_window_get_origin(window, &left, &top_y);
  return x >= left && y >= top_y && x < left + gdk_window_get_width(window) &&
         y < top_y + gdk_window_get_height(window);
}
}  // namespace

MenuPointerWatch::MenuPointerWatch(Proc proc, int interval_ms)
    : proc_(proc), interval_ms_(interval_ms) {}

MenuPointerWatch::~MenuPointerWatch() {
  Stop();
  Disconnect();
}

bool MenuPointerWatch::Install(wxMenu* menu) {
  Disconnect();
  pressed_ = false;
  closed_ = false;
  Connect(menu, true);
  return Start(interval_ms_, wxTIMER_CONTINUOUS);
}

void MenuPointerWatch::Remove() {
  Stop();
  Disconnect();
}

void MenuPointerWatch::Connect(wxMenu* menu, bool root) {
  if (menu == NULL) return;
  if (menu->m_menu != NULL) {
    GtkWidget* widget = menu->m_menu;
    g_object_ref(widget);
    connections_.push_back(Connection{
        widget, g_signal_connect(widget, "button-press-event",
                                 G_CALLBACK(&MenuPointerWatch::OnMenuPress), this)});
    if (root) {
      root_ = widget;
      // A second reference for the second connection, since Disconnect drops one per entry.
      g_object_ref(widget);
      connections_.push_back(Connection{
          widget, g_signal_connect(widget, "deactivate",
                                   G_CALLBACK(&MenuPointerWatch::OnMenuClosed), this)});
    }
  }
  // Submenus get only the press hook: only the root's deactivate ends the watch.
  for (wxMenuItem* item : menu->GetMenuItems()) Connect(item->GetSubMenu(), false);
}

void MenuPointerWatch::Disconnect() {
  for (const Connection& c : connections_) {
    g_signal_handler_disconnect(c.widget, c.handler);
    g_object_unref(c.widget);
  }
  connections_.clear();
  root_ = nullptr;
}

bool MenuPointerWatch::MenuOpen() const {
  return root_ != nullptr && !closed_ && gtk_widget_get_visible(static_cast<GtkWidget*>(root_));
}

void MenuPointerWatch::Notify() {
  // Before the menu is shown, and after it has closed, there is no menu
  // loop to watch.
  if (MenuOpen() && proc_) proc_(wxGetMousePosition());
}

int MenuPointerWatch::OnMenuPress(void*, void* event, void* self) {
  MenuPointerWatch* watch = static_cast<MenuPointerWatch*>(self);
  const GdkEventButton* press = static_cast<const GdkEventButton*>(event);
  // Double and triple clicks arrive as other event types and pass through unrecorded.
  if (press->type != GDK_BUTTON_PRESS) return FALSE;
  watch->pressed_ = true;
  watch->press_ = wxPoint(static_cast<int>(press->x_root), static_cast<int>(press->y_root));
  // A press beside every open menu closes them all. GTK does so by itself
  // unless a submenu is open, where it ignores the press.
  for (const Connection& c : watch->connections_) {
    if (OnOpenMenu(static_cast<GtkWidget*>(c.widget), watch->press_.x, watch->press_.y))
      return FALSE;  // the menu handles the press as usual
  }
  if (watch->MenuOpen()) {
    // Cancelling deactivates the root, so OnMenuClosed sends the recorded press point; TRUE keeps
    // the press from going further.
    gtk_menu_shell_cancel(GTK_MENU_SHELL(watch->root_));
    return TRUE;
  }
  return FALSE;
}

void MenuPointerWatch::OnMenuClosed(void*, void* self) {
  MenuPointerWatch* watch = static_cast<MenuPointerWatch*>(self);
  // Only the first deactivate after Install sends the last sample; closed_ is cleared only by
  // Install.
  if (watch->closed_) return;
  watch->closed_ = true;
  watch->Stop();
  if (watch->proc_) watch->proc_(watch->pressed_ ? watch->press_ : wxGetMousePosition());
}

bool MenuPointerWatch::LastPress(wxPoint* screen_point) const {
  if (!pressed_) return false;
  if (screen_point != NULL) *screen_point = press_;
  return true;
}

void CancelPopupMenu(wxMenu* menu) {
  if (menu == NULL || menu->m_menu == NULL) return;
  GtkWidget* widget = menu->m_menu;
  // A hidden menu has no loop to end, so it is left alone.
  if (!gtk_widget_get_visible(widget)) return;
  gtk_menu_shell_cancel(GTK_MENU_SHELL(widget));
}
