#ifndef TREVANTO_TESTS_WINDOW_BASE_FACE_HOVER_UTIL_H_
#define TREVANTO_TESTS_WINDOW_BASE_FACE_HOVER_UTIL_H_

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/custombgwin.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "screen_probe.h"

// GUI thread only.
//
// A bitmap that counts how often one of its kind is deleted, so tests can
// tell which object freed which face.
class CountedBitmap : public wxBitmap {
 public:
  CountedBitmap(const wxImage& image, int* deletions)
      : wxBitmap(image), deletions_(deletions) {}
  ~CountedBitmap() override { ++*deletions_; }

 private:
  int* deletions_;
};

// A bitmap that calls `on_delete` when it is deleted, so a test can see
// what still exists at that moment.
class WatchedBitmap : public wxBitmap {
 public:
  WatchedBitmap(const wxImage& image, std::function<void()> on_delete)
      : wxBitmap(image), on_delete_(std::move(on_delete)) {}
  ~WatchedBitmap() override { on_delete_(); }

 private:
  std::function<void()> on_delete_;
};

// Counts which of the watched windows still exist: each one's destruction
// takes one off.
class LiveWindows {
 public:
  void Watch(wxWindow* window);
  int count() const { return *count_; }

 private:
  std::shared_ptr<int> count_ = std::make_shared<int>(0);
};

// A face of `width` x `height`: a frame `ring` pixels wide is transparent,
// the rest is `colour`. With ring 0 the face is solid.
wxImage FaceImage(int width, int height, const wxColour& colour, int ring);
// An overlay: only the centre square of `side` pixels is `colour`, the rest
// transparent.
wxImage OverlayImage(int width, int height, const wxColour& colour, int side);
// A background whose pixels differ along both axes, so a slice taken from
// the wrong place shows.
wxImage PatternImage(int width, int height);

// Per channel: the faces are drawn at 24 bits, but the screen may round.
const int kScreenTolerance = 8;
// Whether the screen comes to show `colour` at `point` of `window` within
// two seconds; what it showed otherwise.
::testing::AssertionResult Shows(wxWindow* window, const wxPoint& point,
                                 const wxColour& colour);

// A frame at a fixed place on the screen holding a panel with a tiled
// background, shown and realised.
class KitFrame : public wxFrame {
 public:
  explicit KitFrame(const wxBitmap* background, const wxSize& client = wxSize(300, 120));
  wxPanel* panel() const { return panel_; }
  typedef wxCustomBackgroundWindow<wxPanel> TiledPanel;

 private:
  TiledPanel* panel_;
};

// Whether a tool tip is on screen now (GTK shows one at a time).
bool ToolTipShown();
// The text of the tool tip on screen now; empty when none is.
std::string ShownToolTipText();
// Counts the tool tips GTK shows while it exists, also those that something
// takes off again at once, before they could be seen.
class ToolTipShows {
 public:
  ToolTipShows();
  ~ToolTipShows();
  ToolTipShows(const ToolTipShows&) = delete;
  ToolTipShows& operator=(const ToolTipShows&) = delete;
  int count() const { return count_; }

 private:
  int count_ = 0;
  unsigned signal_ = 0;
  unsigned long hook_ = 0;
};
// Rests the pointer near the screen point `at`, moving it by a pixel now and
// then as a hand does, until a tool tip shows; false when none came.
bool HoverUntilToolTip(const wxPoint& at);
// Whether a native message box is on screen now.
bool MessageBoxShown();

// Moves the real pointer to `point` of `window`'s client area and waits
// until the pointer is there.
void MovePointer(wxWindow* window, const wxPoint& point);

// Starts watching `window` for paints; the result tells whether one has
// come since. Watch a new window before the event loop runs again, or its
// first paint may be missed.
std::function<bool()> PaintWatch(wxWindow* window);

#endif  // TREVANTO_TESTS_WINDOW_BASE_FACE_HOVER_UTIL_H_
