#include "platform/desktop/modal_tool_tip_guard.h"

#include <algorithm>

#include <gtk/gtk.h>

namespace {
// GTK's tip windows: pop-ups of the tool-tip kind.
bool IsTipWindow(GtkWidget* widget) {
  return GTK_IS_WINDOW(widget) &&
         gtk_window_get_window_type(GTK_WINDOW(widget)) == GTK_WINDOW_POPUP &&
         gtk_window_get_type_hint(GTK_WINDOW(widget)) == GDK_WINDOW_TYPE_HINT_TOOLTIP;
}

// The window GTK pops a menu up in: a window of its own around the menu.
bool IsMenuWindow(GtkWidget* widget) {
  if (!GTK_IS_WINDOW(widget)) return false;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
  return child != NULL && GTK_IS_MENU(child);
}

bool AnyMenuOpen() {
  bool open = false;
  GList* all = gtk_window_list_toplevels();
  for (GList* item = all; item != NULL && !open; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    open = IsMenuWindow(window) && gtk_widget_get_visible(window);
  }
  g_list_free(all);
  return open;
}
}  // namespace

ModalToolTipGuard::ModalToolTipGuard() {
  // A class's signals exist once the class does; no widget may have been
  // made yet.
  gpointer widget_class = g_type_class_ref(GTK_TYPE_WIDGET);
  show_signal_ = g_signal_lookup("show", GTK_TYPE_WIDGET);
  g_type_class_unref(widget_class);
  // "show" runs its class handler first: by the time the hook sees a tip
  // window, it is on the screen and can be taken off again at once.
  if (show_signal_ != 0)
    show_hook_ = g_signal_add_emission_hook(show_signal_, 0, &ModalToolTipGuard::OnWidgetShown,
                                            this, NULL);
  Register();
}

ModalToolTipGuard::~ModalToolTipGuard() {
  Unregister();
  if (show_hook_ != 0) g_signal_remove_emission_hook(show_signal_, show_hook_);
}

int ModalToolTipGuard::Enter(wxDialog* dialog) {
  open_.push_back(dialog);
  // No tip shown now is the new dialog's: it is not on the screen yet.
  CheckAll();
  return wxID_NONE;
}

void ModalToolTipGuard::Exit(wxDialog* dialog) {
  open_.erase(std::remove_if(open_.begin(), open_.end(),
                             [dialog](const wxWeakRef<wxDialog>& open) {
                               return open == NULL || open == dialog;
                             }),
              open_.end());
}

int ModalToolTipGuard::OnWidgetShown(GSignalInvocationHint*, unsigned n_values,
                                     const GValue* values, void* self) {
  if (n_values == 0) return TRUE;
  const ModalToolTipGuard* guard = static_cast<ModalToolTipGuard*>(self);
  GtkWidget* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
  // A menu pops up: no tip shown now is for a widget of it.
  if (IsMenuWindow(widget))
    guard->CheckAll();
  else
    guard->Check(widget);
  return TRUE;  // stays installed
}

void ModalToolTipGuard::CheckAll() const {
  GList* all = gtk_window_list_toplevels();
  for (GList* item = all; item != NULL; item = item->next) Check(item->data);
  g_list_free(all);
}

void ModalToolTipGuard::Check(void* tip) const {
  GtkWidget* widget = static_cast<GtkWidget*>(tip);
  if (!IsTipWindow(widget) || !gtk_widget_get_visible(widget)) return;
  // GTK makes a tip transient for the window of the widget it is for.
  GtkWindow* owner = gtk_window_get_transient_for(GTK_WINDOW(widget));
  if (AnyMenuOpen()) {
    if (owner != NULL && IsMenuWindow(GTK_WIDGET(owner))) return;
    gtk_widget_hide(widget);
    return;
  }
  const wxDialog* innermost = NULL;
  for (auto it = open_.rbegin(); it != open_.rend() && innermost == NULL; ++it)
    innermost = it->get();
  if (innermost == NULL) return;
  if (owner != NULL && GTK_WIDGET(owner) == innermost->GetHandle()) return;
  gtk_widget_hide(widget);
}
