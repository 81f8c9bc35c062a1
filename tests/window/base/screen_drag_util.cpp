#include "screen_drag_util.h"

#include <gtk/gtk.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "trevanto_test.h"

wxPoint ServerOrigin(wxWindow* window) {
  GtkWidget* widget = window->GetHandle();
  GdkWindow* native = widget ? gtk_widget_get_window(widget) : NULL;
  if (native == NULL) return wxPoint(-1, -1);
  int x = 0;
  int y = 0;
  gdk_window_get_origin(native, &x, &y);
  return wxPoint(x, y);
}

bool ShowAt(wxTopLevelWindow* window, const wxRect& rect) {
  window->Show();
  // Mapped (the window manager places a window before it maps it).
  if (!PumpUntil([&] {
        GdkWindow* native = gtk_widget_get_window(window->GetHandle());
        return native && gdk_window_is_viewable(native);
      })) {
    fprintf(stderr, "ShowAt: never mapped\n");
    return false;
  }
  // The toolkit told of the place. On a busy display that notice can stay
  // away; the move below is checked against the server either way.
  if (!PumpUntil([&] { return ServerOrigin(window) == window->GetPosition(); }, 3000))
    fprintf(stderr, "ShowAt: placement not told: %d,%d server %d,%d\n",
            window->GetPosition().x, window->GetPosition().y,
            ServerOrigin(window).x, ServerOrigin(window).y);
  // A late configure from the placement may still come, from the window
  // manager after any round trip of ours: no event marks its end.
  PumpFor(100);
  window->SetSize(rect);
  const bool ok = PumpUntil([&] {
    return window->GetRect() == rect &&
           ServerOrigin(window) == rect.GetPosition();
  });
  if (!ok)
    fprintf(stderr, "ShowAt: not moved: %d,%d %dx%d server %d,%d\n",
            window->GetPosition().x, window->GetPosition().y,
            window->GetSize().x, window->GetSize().y, ServerOrigin(window).x,
            ServerOrigin(window).y);
  return ok;
}

wxBitmap* NewSolidBitmap(int width, int height, const wxColour& colour) {
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(),
               colour.Blue());
  return new wxBitmap(image);
}

MouseSpy::MouseSpy(wxWindow* window) : window_(window) {
  window_->Bind(wxEVT_LEFT_DOWN, &MouseSpy::OnMouse, this);
  window_->Bind(wxEVT_LEFT_UP, &MouseSpy::OnMouse, this);
  window_->Bind(wxEVT_MOTION, &MouseSpy::OnMouse, this);
}

MouseSpy::~MouseSpy() {
  window_->Unbind(wxEVT_LEFT_DOWN, &MouseSpy::OnMouse, this);
  window_->Unbind(wxEVT_LEFT_UP, &MouseSpy::OnMouse, this);
  window_->Unbind(wxEVT_MOTION, &MouseSpy::OnMouse, this);
}

void MouseSpy::OnMouse(wxMouseEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN) {
    ++downs;
  } else if (type == wxEVT_LEFT_UP) {
    ++ups;
  } else {
    ++motions;
    // Where the pointer is as the event is handled: the event's own point
    // can be relative to where the window was before it moved.
    last_motion = wxGetMousePosition();
  }
  event.Skip();
}

bool Drag(const wxPoint& from, const std::vector<wxPoint>& path, MouseSpy* spy,
          MouseSpy* press_spy) {
  if (!Pointer::MoveTo(from)) return false;
  MouseSpy* pressed = press_spy ? press_spy : spy;
  const int downs = pressed ? pressed->downs : 0;
  const int ups = spy ? spy->ups : 0;
  Pointer::Press();
  bool ok =
      !pressed || PumpUntil([&] { return pressed->downs == downs + 1; }, 3000);
  for (const wxPoint& point : path) {
    if (!ok) break;
    ok = Pointer::MoveTo(point) &&
         (!spy || PumpUntil([&] { return spy->last_motion == point; }, 3000));
  }
  Pointer::Release();
  const bool released = PumpUntil(
      [&] {
        return spy ? spy->ups == ups + 1 : !wxGetMouseState().LeftIsDown();
      },
      3000);
  return ok && released;
}
