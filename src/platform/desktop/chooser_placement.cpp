#include "platform/desktop/chooser_placement.h"

#include <gtk/gtk.h>

#include <algorithm>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

namespace {

// Large enough for the chooser's lists; at most three quarters of the
// display.
const wxSize kPreferred(900, 640);

// Where the chooser goes: its size, the point its frame is centred on and
// the display area it stays in.
struct Place {
  wxSize size;
  wxPoint centre;
  wxRect area;
};

// The top-left of a window of `outer` size centred on the place, kept in
// its area.
wxPoint Centred(const Place& place, const wxSize& outer) {
  const wxRect& area = place.area;
  const int x = place.centre.x - outer.x / 2;
  const int y = place.centre.y - outer.y / 2;
  return wxPoint(std::max(area.x, std::min(x, area.GetRight() + 1 - outer.x)),
                 std::max(area.y, std::min(y, area.GetBottom() + 1 - outer.y)));
}

void FreePlace(gpointer place, GClosure*) { delete static_cast<Place*>(place); }

// The chooser gives itself its own size as it maps; the place's size and
// a first place follow at once. The window manager's frame is not known
// yet: a title bar's room is left below.
void OnMap(GtkWidget* widget, gpointer data) {
  const Place& place = *static_cast<Place*>(data);
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnMap), data);
  const wxPoint at = Centred(place, place.size + wxSize(0, 48));
  gtk_window_move(GTK_WINDOW(widget), at.x, at.y);
  gtk_window_resize(GTK_WINDOW(widget), place.size.x, place.size.y);
}

// On the screen, framed: the frame is centred, as the user sees it.
gboolean OnMapEvent(GtkWidget* widget, GdkEvent*, gpointer data) {
  const Place place = *static_cast<Place*>(data);
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnMapEvent), data);
  GdkWindow* native = gtk_widget_get_window(widget);
  if (native == NULL) return FALSE;
  GdkRectangle frame = {0, 0, 0, 0};
  gdk_window_get_frame_extents(native, &frame);
  const int width = gdk_window_get_width(native);
  const int height = gdk_window_get_height(native);
  const wxSize outer(place.size.x + std::max(0, frame.width - width),
                     place.size.y + std::max(0, frame.height - height));
  const wxPoint at = Centred(place, outer);
  if (at != wxPoint(frame.x, frame.y)) gtk_window_move(GTK_WINDOW(widget), at.x, at.y);
  return FALSE;
}

}  // namespace

void ChooserPlacement::FitOnDisplay(wxDialog* chooser, wxWindow* over) {
  GtkWidget* widget = chooser ? chooser->GetHandle() : NULL;
  if (widget == NULL || !GTK_IS_WINDOW(widget)) return;
  const int display = over ? wxDisplay::GetFromWindow(over) : wxNOT_FOUND;
  Place place;
  place.area = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
  place.size = wxSize(std::min(kPreferred.x, place.area.width * 3 / 4),
                      std::min(kPreferred.y, place.area.height * 3 / 4));
  const wxRect on = over && over->IsShownOnScreen() ? over->GetScreenRect() : place.area;
  place.centre = wxPoint(on.x + on.width / 2, on.y + on.height / 2);
  gtk_window_set_position(GTK_WINDOW(widget), GTK_WIN_POS_NONE);
  // Each handler runs once; the second frees the place, also when the
  // chooser goes before it is ever framed.
  Place* shared = new Place(place);
  g_signal_connect_data(widget, "map", G_CALLBACK(OnMap), shared, NULL,
                        static_cast<GConnectFlags>(G_CONNECT_AFTER));
  g_signal_connect_data(widget, "map-event", G_CALLBACK(OnMapEvent), shared, FreePlace,
                        static_cast<GConnectFlags>(0));
}
