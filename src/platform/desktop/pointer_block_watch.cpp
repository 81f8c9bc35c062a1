#include "platform/desktop/pointer_block_watch.h"

#include <gtk/gtk.h>

#include <wx/toplevel.h>
#include <wx/window.h>

PointerBlockWatch::~PointerBlockWatch() {
  if (widget_ == nullptr) return;
  for (unsigned long handler : handlers_)
    if (handler != 0) g_signal_handler_disconnect(widget_, handler);
  g_object_unref(widget_);
}

void PointerBlockWatch::Watch(wxWindow* window, Proc blocked) {
  if (window == nullptr || widget_ != nullptr) return;
  // The widget that takes the pointer and carries the tool tip.
  GtkWidget* widget = window->GetConnectWidget();
  if (widget == nullptr) return;
  window_ = window;
  proc_ = blocked;
  widget_ = g_object_ref(widget);
  handlers_[0] = g_signal_connect(widget, "grab-notify",
                                  G_CALLBACK(&PointerBlockWatch::OnGrabNotify), this);
  // A top-level window made insensitive changes the state of every widget
  // in it.
  handlers_[1] = g_signal_connect(widget, "state-flags-changed",
                                  G_CALLBACK(&PointerBlockWatch::OnStateFlagsChanged), this);
  handlers_[2] = g_signal_connect(widget, "query-tooltip",
                                  G_CALLBACK(&PointerBlockWatch::OnQueryTooltip), this);
}

void PointerBlockWatch::OnGrabNotify(void*, int was_grabbed, void* self) {
  PointerBlockWatch* watch = static_cast<PointerBlockWatch*>(self);
  // FALSE: a grab on another widget now shadows this one.
  watch->shadowed_ = !was_grabbed;
  watch->Update();
}

void PointerBlockWatch::OnStateFlagsChanged(void*, int, void* self) {
  static_cast<PointerBlockWatch*>(self)->Update();
}

int PointerBlockWatch::OnQueryTooltip(void* widget, int, int, int, void*, void* self) {
  if (!static_cast<PointerBlockWatch*>(self)->blocked_) return FALSE;
  // The toolkit's own handler would show the tip: it does not run.
  g_signal_stop_emission_by_name(widget, "query-tooltip");
  return FALSE;
}

void PointerBlockWatch::Update() {
  // Only the top-level window's state counts: a control switched off by
  // itself keeps its state until it is switched on again.
  wxWindow* top = wxGetTopLevelParent(window_);
  const bool blocked = shadowed_ || (top != nullptr && !top->IsEnabled());
  if (blocked == blocked_) return;
  blocked_ = blocked;
  if (!blocked_) return;
  // Asks again whether a tip is to be shown where the pointer is: this
  // one says no, so a tip shown for it closes.
  gtk_widget_trigger_tooltip_query(static_cast<GtkWidget*>(widget_));
  if (proc_) proc_();
}
