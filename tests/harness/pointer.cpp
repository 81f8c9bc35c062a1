#include "pointer.h"

#include <stdlib.h>

#include <chrono>

#include <gtk/gtk.h>

#include <wx/mousestate.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "trevanto_test.h"

// Last: the X headers define names like None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace {

// What the widget watch has seen. One press is emitted on its widget and
// then on each parent that leaves it unhandled: the event's time stamp
// tells a new press from the same one travelling up.
struct Seen {
  bool watching = false;
  int presses = 0;
  int releases = 0;
  int double_clicks = 0;
  guint32 last_press_time = 0;
  guint32 last_release_time = 0;
  bool double_counted = false;
  int motions = 0;
  wxPoint last_motion;
  int wheel_turns = 0;
};
Seen seen;

// When, on the harness clock, and where the last press was sent or seen.
wxStopWatch clock_since_start;
long last_press_ms = -1;
wxPoint last_press_at(-1000, -1000);

gboolean OnButton(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 2) return TRUE;
  const GdkEvent* event = static_cast<const GdkEvent*>(g_value_get_boxed(&values[1]));
  if (!event) return TRUE;
  const GdkEventButton& button = event->button;
  if (event->type == GDK_BUTTON_PRESS) {
    if (button.time != seen.last_press_time) {
      seen.last_press_time = button.time;
      seen.double_counted = false;
      ++seen.presses;
      // The toolkit's double-click clock starts when the press arrives.
      last_press_ms = clock_since_start.Time();
      last_press_at = wxPoint(static_cast<int>(button.x_root), static_cast<int>(button.y_root));
    }
  } else if (event->type == GDK_2BUTTON_PRESS) {
    if (!seen.double_counted) ++seen.double_clicks;
    seen.double_counted = true;
  } else if (event->type == GDK_BUTTON_RELEASE) {
    if (button.time != seen.last_release_time) {
      seen.last_release_time = button.time;
      ++seen.releases;
    }
  }
  return TRUE;
}

gboolean OnMotion(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 2) return TRUE;
  const GdkEvent* event = static_cast<const GdkEvent*>(g_value_get_boxed(&values[1]));
  if (!event || event->type != GDK_MOTION_NOTIFY) return TRUE;
  ++seen.motions;
  seen.last_motion = wxPoint(static_cast<int>(event->motion.x_root),
                             static_cast<int>(event->motion.y_root));
  return TRUE;
}

gboolean OnScroll(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 2) return TRUE;
  const GdkEvent* event = static_cast<const GdkEvent*>(g_value_get_boxed(&values[1]));
  // One turn travels up the widgets like a press: count it once.
  static guint32 last_time = 0;
  if (event && event->type == GDK_SCROLL && event->scroll.time != last_time) {
    last_time = event->scroll.time;
    ++seen.wheel_turns;
  }
  return TRUE;
}

void Watch() {
  if (seen.watching) return;
  seen.watching = true;
  const GType widget = GTK_TYPE_WIDGET;
  // The class must exist before its signals can be looked up.
  g_type_class_unref(g_type_class_ref(widget));
  g_signal_add_emission_hook(g_signal_lookup("button-press-event", widget), 0,
                             &OnButton, NULL, NULL);
  g_signal_add_emission_hook(g_signal_lookup("button-release-event", widget), 0,
                             &OnButton, NULL, NULL);
  g_signal_add_emission_hook(g_signal_lookup("motion-notify-event", widget), 0,
                             &OnMotion, NULL, NULL);
  g_signal_add_emission_hook(g_signal_lookup("scroll-event", widget), 0, &OnScroll, NULL,
                             NULL);
}

int DoubleClickMs() {
  gint ms = 400;
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_get(settings, "gtk-double-click-time", &ms, NULL);
  return ms;
}

int DoubleClickDistance() {
  gint distance = 5;
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_get(settings, "gtk-double-click-distance", &distance, NULL);
  return distance;
}

// A margin over the toolkit's time: the server stamps a press a little
// after it is sent.
const long kMarginMs = 60;

void RecordPressSent(const wxPoint& at) {
  last_press_ms = clock_since_start.Time();
  last_press_at = at;
}

bool ButtonDown(wxMouseButton button) {
  const wxMouseState state = wxGetMouseState();
  switch (button) {
    case wxMOUSE_BTN_RIGHT:
      return state.RightIsDown();
    case wxMOUSE_BTN_MIDDLE:
      return state.MiddleIsDown();
    default:
      return state.LeftIsDown();
  }
}

}  // namespace

bool Pointer::IsAt(const wxPoint& screen) { return wxGetMousePosition() == screen; }

void Pointer::SendMove(const wxPoint& screen) {
  Watch();
  wxUIActionSimulator().MouseMove(screen);
}

bool Pointer::MoveTo(const wxPoint& screen) {
  Watch();
  if (IsAt(screen)) return true;
  const int motions = seen.motions;
  SendMove(screen);
  if (!PumpUntil([&] { return IsAt(screen); }, 3000)) return false;
  // The window under the pointer hears of the move a moment later; over no
  // window of ours nothing comes, which is no failure.
  PumpUntil([&] { return seen.motions > motions && seen.last_motion == screen; }, 300);
  return true;
}

bool Pointer::MayPress() {
  Watch();
  if (last_press_ms < 0) return true;
  const wxPoint here = wxGetMousePosition();
  const int distance = DoubleClickDistance();
  if (abs(here.x - last_press_at.x) > distance || abs(here.y - last_press_at.y) > distance)
    return true;
  return clock_since_start.Time() - last_press_ms > DoubleClickMs() + kMarginMs;
}

bool Pointer::Press(wxMouseButton button) {
  PumpUntil([] { return MayPress(); }, 5000);
  const int presses = seen.presses;
  SendPress(button);
  return PumpUntil([&] { return seen.presses > presses; }, 3000);
}

bool Pointer::Release(wxMouseButton button) {
  const int releases = seen.releases;
  SendRelease(button);
  // A release ends a grab wherever the pointer is; when no widget of ours
  // takes it, the server's button state tells it arrived.
  return PumpUntil([&] { return seen.releases > releases; }, 500) ||
         PumpUntil([&] { return !ButtonDown(button); }, 2500);
}

bool Pointer::Click(wxMouseButton button) {
  PumpUntil([] { return MayPress(); }, 5000);
  const int presses = seen.presses;
  SendClick(button);
  return PumpUntil([&] { return seen.presses > presses; }, 3000);
}

bool Pointer::ClickAt(const wxPoint& screen, wxMouseButton button) {
  return MoveTo(screen) && Click(button);
}

bool Pointer::DoubleClick() {
  PumpUntil([] { return MayPress(); }, 5000);
  const int doubles = seen.double_clicks;
  Watch();
  RecordPressSent(wxGetMousePosition());
  wxUIActionSimulator().MouseDblClick(wxMOUSE_BTN_LEFT);
  return PumpUntil([&] { return seen.double_clicks > doubles; }, 3000);
}

bool Pointer::Wheel(int notches) {
  Watch();
  // The toolkit's simulator knows three buttons; the wheel is buttons 4
  // (up) and 5 (down) of the X server.
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const unsigned int button = notches > 0 ? 5 : 4;
  for (int i = 0; i < abs(notches); ++i) {
    const int turns = seen.wheel_turns;
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
    if (!PumpUntil([&] { return seen.wheel_turns > turns; }, 3000)) return false;
  }
  return true;
}

void Pointer::SendClick(wxMouseButton button) {
  Watch();
  RecordPressSent(wxGetMousePosition());
  wxUIActionSimulator().MouseClick(button);
}

void Pointer::SendPress(wxMouseButton button) {
  Watch();
  RecordPressSent(wxGetMousePosition());
  wxUIActionSimulator().MouseDown(button);
}

void Pointer::SendRelease(wxMouseButton button) {
  Watch();
  wxUIActionSimulator().MouseUp(button);
}

int Pointer::presses() { return seen.presses; }
int Pointer::releases() { return seen.releases; }
int Pointer::double_clicks() { return seen.double_clicks; }
int Pointer::wheel_turns() { return seen.wheel_turns; }

PointerGlide::PointerGlide(const std::vector<wxPoint>& path, int interval_ms)
    : display_(XOpenDisplay(NULL)) {
  Display* display = static_cast<Display*>(display_);
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  // The extension's record of this connection is made here, on the GUI
  // thread, not by the first step on the other one.
  if (display == NULL ||
      !XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    ADD_FAILURE() << "PointerGlide: no X test extension on the display";
    done_ = true;
    return;
  }
  thread_ = std::thread(&PointerGlide::Run, this, path, interval_ms);
}

PointerGlide::~PointerGlide() {
  if (thread_.joinable()) thread_.join();
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

void PointerGlide::Run(std::vector<wxPoint> path, int interval_ms) {
  Display* display = static_cast<Display*>(display_);
  typedef std::chrono::steady_clock Clock;
  Clock::time_point last = Clock::now();
  for (const wxPoint& point : path) {
    // The pace of a hand: each step an interval after the one before,
    // whatever the display server or the GUI thread are doing; a step made
    // late is not made up for by a quicker next one.
    std::this_thread::sleep_until(last + std::chrono::milliseconds(interval_ms));
    XTestFakeMotionEvent(display, -1, point.x, point.y, CurrentTime);
    XFlush(display);
    const Clock::time_point now = Clock::now();
    const long gap = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
    if (gap > longest_gap_ms_) longest_gap_ms_ = gap;
    last = now;
  }
  done_ = true;
}
