#include "platform/desktop/desktop_window.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace {
GdkWindow* NativeWindow(const wxTopLevelWindow* window) {
  if (window == NULL) return NULL;
  GtkWidget* widget = window->GetHandle();
  if (widget == NULL || !GTK_IS_WINDOW(widget)) return NULL;
  return gtk_widget_get_window(widget);
}
}  // namespace

bool DesktopWindow::OfferAllFunctions(wxTopLevelWindow* window) {
  GdkWindow* native = NativeWindow(window);
  if (native == NULL) return false;
  gdk_window_set_functions(native, GDK_FUNC_ALL);
  // The toolkit makes a window without a system resize border unresizable
  // and pins it at its size with a size request, which the window manager
  // takes as minimum = maximum: no maximize then. Make it resizable at its
  // present size and drop the request; the toolkit then resizes it the
  // ordinary way.
  GtkWindow* gtk_window = GTK_WINDOW(window->GetHandle());
  if (!gtk_window_get_resizable(gtk_window)) {
    const wxSize size = window->GetSize();
    gtk_window_set_resizable(gtk_window, TRUE);
    gtk_window_resize(gtk_window, size.x, size.y);
    gtk_widget_set_size_request(window->GetHandle(), -1, -1);
  }
  return true;
}

bool DesktopWindow::ScreenOrigin(const wxTopLevelWindow* window,
                                 wxPoint* origin) {
  GdkWindow* native = NativeWindow(window);
  if (native == NULL || !gdk_window_is_viewable(native)) return false;
  int x = 0;
  int y = 0;
  gdk_window_get_origin(native, &x, &y);
  *origin = wxPoint(x, y);
  return true;
}

void DesktopWindow::PaintNow(wxTopLevelWindow* window) {
  if (NativeWindow(window) == NULL) return;
  gtk_container_check_resize(GTK_CONTAINER(window->GetHandle()));
  window->Update();
}
