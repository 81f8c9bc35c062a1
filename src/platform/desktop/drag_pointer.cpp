#include "platform/desktop/drag_pointer.h"

#include <gtk/gtk.h>
#include <math.h>
#include <wx/utils.h>

namespace {
GdkDevice* Pointer(GdkDisplay* display) {
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : NULL;
  return seat ? gdk_seat_get_pointer(seat) : NULL;
}

wxPoint ToolkitPosition() {
  int x = 0;
  int y = 0;
  wxGetMousePosition(&x, &y);
  return wxPoint(x, y);
}
}  // namespace

wxPoint DragPointer::Position() {
  GdkDisplay* display = gdk_display_get_default();
  GdkDevice* device = Pointer(display);
  GdkWindow* root = display ? gdk_get_default_root_window() : NULL;
  if (device == NULL || root == NULL) return ToolkitPosition();
  // Through a window, unlike the toolkit's wxGetMousePosition (the device's
  // own query): only this query tells GDK to let the next motion through.
  // On the root window its answer is the screen position.
  int x = 0;
  int y = 0;
  gdk_window_get_device_position(root, device, &x, &y, NULL);
  return wxPoint(x, y);
}

wxPoint DragPointer::ButtonEventPoint() {
  GdkEvent* event = gtk_get_current_event();
  if (event == NULL) return Position();
  gdouble x = 0;
  gdouble y = 0;
  const GdkEventType type = gdk_event_get_event_type(event);
  const bool button = type == GDK_BUTTON_PRESS || type == GDK_BUTTON_RELEASE;
  const bool known = button && gdk_event_get_root_coords(event, &x, &y);
  gdk_event_free(event);
  if (!known) return Position();
  return wxPoint(static_cast<int>(floor(x)), static_cast<int>(floor(y)));
}
