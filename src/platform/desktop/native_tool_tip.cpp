#include "platform/desktop/native_tool_tip.h"

#include <gtk/gtk.h>

#include <wx/window.h>

void NativeToolTip::Remove(wxWindow* control) {
  GtkWidget* widget = control != NULL ? control->GetHandle() : NULL;
  // GTK then asks the widget for no tip; setting one turns this back on.
  if (widget != NULL) gtk_widget_set_has_tooltip(widget, FALSE);
}
