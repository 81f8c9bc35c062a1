#include "gui_probe.h"

#include <gtk/gtk.h>

#include <wx/menu.h>
#include <wx/toplevel.h>

#include "app/trevanto_app.h"
#include "trevanto_test.h"

bool MenuShown(wxMenu* menu) {
  return menu != NULL && menu->m_menu != NULL && gtk_widget_get_mapped(menu->m_menu);
}

wxPoint MenuItemCentre(wxMenu* menu, int id) {
  wxMenuItem* item = menu ? menu->FindItem(id) : NULL;
  if (item == NULL || item->GetMenuItem() == NULL) return wxPoint(-1, -1);
  GtkWidget* widget = item->GetMenuItem();
  if (gtk_widget_get_window(widget) == NULL) return wxPoint(-1, -1);
  gint x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  return wxPoint(x + a.x + a.width / 2, y + a.y + a.height / 2);
}

namespace {
// The frame's left, right, top and bottom widths, once the window manager
// has put them on the window.
bool FrameExtents(GdkWindow* native, long extents[4]) {
  GdkAtom type = GDK_NONE;
  gint format = 0, length = 0;
  guchar* data = NULL;
  if (!gdk_property_get(native, gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"),
                        gdk_atom_intern_static_string("CARDINAL"), 0, 4 * 4, FALSE, &type,
                        &format, &length, &data))
    return false;
  // Asked for in bytes of the wire's 32-bit values; format 32 comes back as
  // an array of longs.
  const bool whole = format == 32 && length >= static_cast<gint>(4 * sizeof(long));
  if (whole)
    for (int i = 0; i < 4; ++i) extents[i] = reinterpret_cast<long*>(data)[i];
  g_free(data);
  return whole;
}
}  // namespace

bool IsFramed(wxTopLevelWindow* window) {
  if (window == NULL || !window->IsShownOnScreen()) return false;
  GdkWindow* native = gtk_widget_get_window(window->GetHandle());
  long extents[4] = {};
  if (native == NULL) return false;
  // The window manager may give the extents before it has put the window
  // into its frame (the toolkit asks for them to size the window): the
  // window is on the screen once the server's map notice has come, which
  // clears the withdrawn state.
  if (gdk_window_get_state(native) & GDK_WINDOW_STATE_WITHDRAWN) return false;
  if (!FrameExtents(native, extents)) return false;
  int x = 0, y = 0, width = 0, height = 0;
  gdk_window_get_geometry(native, &x, &y, &width, &height);
  // While it is framed the window really is a pixel or two wide for a
  // moment, on the server as well; no test window is that small.
  return width >= 16 && height >= 16 &&
         window->GetSize() == wxSize(width + extents[0] + extents[1],
                                     height + extents[2] + extents[3]);
}

bool WaitFramed(wxTopLevelWindow* window, long timeout_ms) {
  return PumpUntil([window] { return IsFramed(window); }, timeout_ms);
}

void ClearRegistry() {
  TrevantoApp& app = wxGetApp();
  app.trevanto_frame_ = NULL;
  app.tool_bar_ = NULL;
  app.title_bar_ = NULL;
  app.left_pane_ = NULL;
  app.selection_combo_box_ = NULL;
  app.refresh_button_ = NULL;
  app.navigation_tree_ctrl_ = NULL;
  app.right_pane_ = NULL;
  app.no_device_view_ = NULL;
  app.device_info_view_ = NULL;
  app.device_content_view_ = NULL;
  app.public_view_ = NULL;
  app.filter_panel_ = NULL;
  app.genre_filter_list_view_ = NULL;
  app.artist_filter_list_view_ = NULL;
  app.album_filter_list_view_ = NULL;
  app.public_list_view_ = NULL;
  app.camera_roll_list_view_ = NULL;
  app.camera_roll_icon_view_ = NULL;
  app.photo_list_view_ = NULL;
  app.photo_icon_view_ = NULL;
  app.status_bar_ = NULL;
  app.progress_dialog_ = NULL;
  app.edit_menu_ = NULL;
}
