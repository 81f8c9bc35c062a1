// The device information page in the real main window, for each sample
// device and a device of overlong texts, at the window's default, smallest
// and a large size, and with the pane divider dragged: every text whole,
// clear of its neighbours and on the page, and the picture with its facts
// centred; a long text is cut only where the page has no more room, also
// maximized.
#include <stdlib.h>

#include <algorithm>

#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/generic/statbmpg.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/treectrl.h>

#include "app/trevanto_app.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "pointer.h"
#include "window/base/tq_button.h"
#include "window/base/tq_histogram_ctrl.h"
#include "window/base/tq_title_bar.h"
#include "window/client/device_info_view.h"
#include "window/client/left_pane.h"
#include "window/client/right_pane.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

// Side by side, two things are at least this far apart.
const int kGap = 4;

std::string Text(const wxRect& r) {
  return Utf8(wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height));
}

std::string Name(wxWindow* window) {
  if (wxStaticText* text = dynamic_cast<wxStaticText*>(window))
    return "\"" + Utf8(text->GetLabelText()).substr(0, 40) + "\"";
  return Utf8(window->GetClassInfo()->GetClassName());
}

// A label of the facts and the value right of it read as one line: the
// label ends in its own space.
bool LabelAndValue(wxWindow* a, wxWindow* b) {
  wxStaticText* label = dynamic_cast<wxStaticText*>(a);
  return label && label->GetLabel().EndsWith(": ") && b->GetPosition().x == a->GetRect().GetRight() + 1;
}

::testing::AssertionResult LaidOut(DeviceInfoView* view) {
  if (!view->IsShownOnScreen()) return ::testing::AssertionFailure() << "page not shown";
  const wxRect page(wxPoint(0, 0), view->GetClientSize());
  // What the page shows: a narrow page leaves out the picture.
  std::vector<wxWindow*> children;
  for (wxWindow* child : view->GetChildren())
    if (child->IsShown()) children.push_back(child);
  for (wxWindow* child : children) {
    const wxRect r = child->GetRect();
    if (!page.Contains(r))
      return ::testing::AssertionFailure() << Name(child) << " at " << Text(r)
                                           << " leaves the page " << Text(page);
    wxStaticText* text = dynamic_cast<wxStaticText*>(child);
    // A device text past its limit ends in an ellipsis and shows whole as
    // its tool tip; every other text fits its rectangle.
    if (text && !text->GetToolTip() &&
        r.width < text->GetTextExtent(text->GetLabelText()).x)
      return ::testing::AssertionFailure() << Name(child) << " cut to " << r.width << " of "
                                           << text->GetTextExtent(text->GetLabelText()).x;
  }
  for (wxWindow* a : children) {
    for (wxWindow* b : children) {
      if (a == b) continue;
      const wxRect ra = a->GetRect(), rb = b->GetRect();
      if (ra.Intersects(rb))
        return ::testing::AssertionFailure() << Name(a) << " " << Text(ra) << " overlaps "
                                             << Name(b) << " " << Text(rb);
      // Stacked lines may meet (their rectangles hold the line spacing);
      // neighbours on one line keep a gap.
      const bool side_by_side = ra.y < rb.GetBottom() && rb.y < ra.GetBottom();
      if (side_by_side && ra.x < rb.x && rb.x - ra.GetRight() - 1 < kGap &&
          !LabelAndValue(a, b))
        return ::testing::AssertionFailure() << Name(a) << " " << Text(ra) << " touches "
                                             << Name(b) << " " << Text(rb);
    }
  }
  // The picture and the facts centred as one block.
  wxRect block = view->name_text_->GetRect();
  for (wxWindow* child : children)
    if (child->GetRect().GetBottom() < view->histogram_ctrl_->GetRect().y)
      block.Union(child->GetRect());
  const int off_centre = 2 * block.x + block.width - page.width;
  if (abs(off_centre) > 2)
    return ::testing::AssertionFailure() << "picture and facts " << Text(block)
                                         << " not centred on " << Text(page);
  return ::testing::AssertionSuccess();
}

// The texts that show what the device reports, each with what it tells.
std::vector<std::pair<const char*, wxStaticText*>> ValueTexts(DeviceInfoView* view) {
  return {{"name", view->name_text_},
          {"type", view->type_text_},
          {"capacity", view->capacity_text_},
          {"version", view->version_text_},
          {"serial", view->serial_number_text_},
          {"total", view->total_capacity_text_},
          {"audio", view->audio_text_},
          {"video", view->video_text_},
          {"photo", view->photo_text_},
          {"others", view->others_text_},
          {"available", view->available_text_}};
}

// A device whose name and serial no page has room for.
devgen::DeviceSpec Overlong(const char* id) {
  devgen::DeviceSpec overlong;
  overlong.id = id;
  overlong.name = std::string(300, 'W');
  overlong.serial = std::string(120, 'X');
  return overlong;
}

// Whether `text` shows less than its whole text.
bool Cut(wxStaticText* text) {
  return text->GetSize().x < text->GetTextExtent(text->GetLabelText()).x;
}

// Every value text whole with no tip, or, where the page has no more room,
// cut with an ellipsis at the page's right margin and whole as its tip.
::testing::AssertionResult ValuesShown(DeviceInfoView* view) {
  const int page = view->GetClientSize().x;
  for (const auto& value : ValueTexts(view)) {
    wxStaticText* text = value.second;
    const wxRect shown = text->GetRect();
    if (!text->IsShown() || shown.x < 0 || shown.GetRight() >= page)
      return ::testing::AssertionFailure() << value.first << " at " << Text(shown)
                                           << " not on the page, " << page << " wide";
    if (!Cut(text)) {
      if (text->GetToolTip())
        return ::testing::AssertionFailure() << value.first << " whole with a tip";
      continue;
    }
    if (!text->HasFlag(wxST_ELLIPSIZE_END))
      return ::testing::AssertionFailure() << value.first << " cut with no ellipsis";
    if (!text->GetToolTip() || text->GetToolTipText() != text->GetLabelText())
      return ::testing::AssertionFailure() << value.first << " cut with no whole tip";
    if (shown.GetRight() < page - 30)
      return ::testing::AssertionFailure() << value.first << " cut to " << Text(shown)
                                           << " on a page " << page << " wide";
  }
  return ::testing::AssertionSuccess();
}

// The page keeps this much clear at each side.
const int kPageMargin = 5;

// Every text of the facts whole, or cut only where the page has no room for
// it: longer than the whole page less its margins (and, for a value, less
// the label before it), so that not even the picture's room would hold it.
::testing::AssertionResult CutOnlyWithoutRoom(DeviceInfoView* view) {
  const int room = view->GetClientSize().x - 2 * kPageMargin;
  // The facts: the name, then the four values, each created after its label.
  const std::vector<std::pair<const char*, wxStaticText*>> values = ValueTexts(view);
  int label = 0;
  for (size_t i = 1; i < 5; ++i) {
    wxStaticText* before = dynamic_cast<wxStaticText*>(values[i].second->GetPrevSibling());
    if (!before || !before->GetLabel().EndsWith(": "))
      return ::testing::AssertionFailure() << values[i].first << " has no label before it";
    label = std::max(label, before->GetTextExtent(before->GetLabelText()).x);
  }
  for (size_t i = 0; i < 5; ++i) {
    wxStaticText* text = values[i].second;
    if (!Cut(text)) continue;
    const int needed = text->GetTextExtent(text->GetLabelText()).x + (i == 0 ? 0 : label);
    if (needed <= room)
      return ::testing::AssertionFailure()
             << values[i].first << " cut to " << text->GetSize().x << " of "
             << text->GetTextExtent(text->GetLabelText()).x << " on a page "
             << view->GetClientSize().x << " wide, with room for "
             << room - (i == 0 ? 0 : label) << (view->device_bitmap_->IsShown()
                                                    ? " beside the picture's place"
                                                    : "");
  }
  return ::testing::AssertionSuccess();
}

class InfoPageLayoutTest : public FrameTest {
 protected:
  // Shows the information page of chooser entry `index`, as choosing the
  // device and then its node does.
  void ShowDevice(int index) {
    wxComboBox* chooser = App().selection_combo_box_;
    chooser->SetSelection(index);
    wxCommandEvent choose(wxEVT_COMBOBOX, chooser->GetId());
    choose.SetInt(index);
    choose.SetEventObject(chooser);
    chooser->GetEventHandler()->ProcessEvent(choose);
    wxTreeCtrl* tree = App().navigation_tree_ctrl_;
    ASSERT_TRUE(PumpUntil([&] { return tree->GetRootItem().IsOk(); }));
    tree->SelectItem(tree->GetRootItem());
  }
  // The sample devices and `extra` scanned into a shown frame.
  void OpenWithTheSamplesAnd(const devgen::DeviceSpec& extra) {
    ASSERT_TRUE(devgen::WriteSampleDevices(TestHome::DevicesDir()));
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), extra));
    NewFrame();
    frame_->Show();
    ASSERT_TRUE(WaitFramed(frame_));
    ASSERT_TRUE(PumpUntil([&] { return ScanEnded() && ChooserNames().size() == 4; }, 10000));
  }
  void ShowDevice(const std::string& name) {
    const std::vector<std::string> names = ChooserNames();
    const auto entry = std::find(names.begin(), names.end(), name);
    ASSERT_NE(entry, names.end()) << name;
    ShowDevice(static_cast<int>(entry - names.begin()));
  }
  // Drags the divider between the panes with the pointer until the left
  // pane is `width` wide.
  ::testing::AssertionResult DragDivider(int width) {
    wxSplitterWindow* client = dynamic_cast<wxSplitterWindow*>(App().right_pane_->GetParent());
    if (!client) return ::testing::AssertionFailure() << "no splitter";
    const int grip = client->GetSashSize() / 2;
    const int y = client->GetClientSize().y / 2;
    const int from = client->GetSashPosition();
    if (!Pointer::MoveTo(client->ClientToScreen(wxPoint(from + grip, y))) || !Pointer::Press())
      return ::testing::AssertionFailure() << "no press on the divider";
    // In steps, as a hand drags.
    const int step = width > from ? 25 : -25;
    for (int x = from + step; step > 0 ? x < width : x > width; x += step)
      Pointer::MoveTo(client->ClientToScreen(wxPoint(x + grip, y)));
    const bool there = Pointer::MoveTo(client->ClientToScreen(wxPoint(width + grip, y)));
    if (!Pointer::Release() || !there)
      return ::testing::AssertionFailure() << "the drag did not end at " << width;
    if (!PumpUntil([&] {
          return client->GetSashPosition() == width &&
                 App().left_pane_->GetSize().x == width;
        }))
      return ::testing::AssertionFailure() << "divider at " << client->GetSashPosition()
                                           << " after a drag to " << width;
    return ::testing::AssertionSuccess();
  }
};

}  // namespace

TEST_F(InfoPageLayoutTest, TextsWholeApartAndCentredAtEachWindowSize) {
  devgen::DeviceSpec overlong = Overlong("long");
  overlong.version = "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.19.20";
  overlong.type = "iPhone " + std::string(60, 'M');
  ASSERT_NO_FATAL_FAILURE(OpenWithTheSamplesAnd(overlong));

  const wxSize built = frame_->GetSize();
  const struct {
    const char* name;
    wxSize size;
  } sizes[] = {
      {"default", built},
      {"smallest", frame_->GetMinSize()},
      {"large", wxSize(1200, 760)},
  };
  DeviceInfoView* view = App().device_info_view_;
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.name);
    frame_->SetSize(wxRect(wxPoint(0, 0), s.size));
    ASSERT_TRUE(PumpUntil([&] { return frame_->GetSize() == s.size; }));
    ASSERT_TRUE(WaitFramed(frame_));
    for (int device = 0; device < 4; ++device) {
      SCOPED_TRACE(ChooserNames()[device].substr(0, 20));
      ShowDevice(device);
      EXPECT_TRUE(PumpUntil([&] { return LaidOut(view); })) << LaidOut(view).message();
    }
  }
  // The overlong texts end in an ellipsis with the whole text as tip.
  EXPECT_EQ(Utf8(view->serial_number_text_->GetToolTipText()), overlong.serial);
  EXPECT_EQ(Utf8(view->name_text_->GetToolTipText()), overlong.name);
}

// A name and a serial longer than the default page has room for, a device
// of overlong texts, and one whose name and serial are just short of what
// the page showed whole at the window's smallest before (320 and 200 px):
// maximized with the title bar's button the first two show whole, the last
// shows whole at every size; whatever is cut ends at the page's margin and
// shows whole as its tool tip; whatever is whole has no tip.
TEST_F(InfoPageLayoutTest, LongTextsAreCutOnlyWhereThePageEnds) {
  devgen::DeviceSpec slow;
  slow.id = "a-slow";
  slow.name = "Slow Player With A Rather Long Name Given By Its Owner";
  slow.serial = "SERIAL-0123456789-ABCDEFGHIJ-0123";
  ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), slow));
  devgen::DeviceSpec overlong = Overlong("b-long");
  ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), overlong));
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(WaitFramed(frame_));
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded() && ChooserNames().size() == 2; }, 10000));
  DeviceInfoView* view = App().device_info_view_;

  // Measured in the page's own fonts, wide letters first, then narrow ones;
  // then scanned again.
  const auto longest = [](wxStaticText* text, const std::string& start, int width) {
    std::string made = start;
    for (const char* unit : {"0", "i"})
      while (text->GetTextExtent(wxString::FromUTF8(made + unit)).x < width) made += unit;
    return made;
  };
  devgen::DeviceSpec edge;
  edge.id = "c-edge";
  edge.name = longest(view->name_text_, "Edge ", 318);
  edge.serial = longest(view->serial_number_text_, "", 198);
  ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), edge));
  App().left_pane_->TQDetectDevice();
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded() && ChooserNames().size() == 3; }, 10000));
  TQTitleBar* bar = App().title_bar_;

  struct Size {
    const char* name;
    TQButton* button;  // clicked first, when set
    bool maximized;
  } sizes[] = {{"default", NULL, false},
               {"maximized", bar->maximize_button_, true},
               {"restored", bar->restore_button_, false}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.name);
    if (size.button) {
      ASSERT_TRUE(ClickCentre(size.button));
      ASSERT_TRUE(PumpUntil([&] { return frame_->IsMaximized() == size.maximized; }));
      ASSERT_TRUE(WaitFramed(frame_));
    }
    const struct {
      const devgen::DeviceSpec* device;
      bool whole;  // name and serial show whole at this size
    } devices[] = {{&slow, size.maximized}, {&overlong, false}, {&edge, true}};
    for (const auto& row : devices) {
      const devgen::DeviceSpec& made = *row.device;
      SCOPED_TRACE(made.id);
      const std::vector<std::string> names = ChooserNames();
      const auto entry = std::find(names.begin(), names.end(), made.name);
      ASSERT_NE(entry, names.end());
      ShowDevice(static_cast<int>(entry - names.begin()));
      ASSERT_TRUE(PumpUntil([&] { return LaidOut(view); })) << LaidOut(view).message();
      const int page = view->GetClientSize().x;
      const struct {
        wxStaticText* text;
        std::string whole;
      } texts[] = {{view->name_text_, made.name}, {view->serial_number_text_, made.serial}};
      for (const auto& t : texts) {
        const int needed = t.text->GetTextExtent(t.text->GetLabelText()).x;
        const wxRect shown = t.text->GetRect();
        ASSERT_EQ(Utf8(t.text->GetLabelText()), t.whole);
        if (row.whole) {
          EXPECT_GE(shown.width, needed) << t.whole.substr(0, 20);
        }
        if (shown.width >= needed) {
          EXPECT_EQ(t.text->GetToolTip(), nullptr) << t.whole.substr(0, 20);
        } else {
          EXPECT_EQ(Utf8(t.text->GetToolTipText()), t.whole);
          // Cut where the page ends, less its margin: not before.
          EXPECT_GE(shown.GetRight(), page - 30)
              << t.whole.substr(0, 20) << " cut to " << Text(shown) << " on a page " << page
              << " wide";
        }
      }
    }
  }
}

// The divider dragged 100 to 140 px to the right in steps, 300 px, and back,
// with the phone's page shown: the page follows its new width at once, every
// text stays on it, whole where the page has room for it and else cut with
// an ellipsis and its tip. From 100 px on the facts no longer fit beside the
// picture at its widest gap: the gap gives way, then the picture, before a
// text is cut; at 300 px the facts take the picture's room and show whole.
// Then each device is shown at that width.
TEST_F(InfoPageLayoutTest, PageFollowsTheDividerDraggedWithThePointer) {
  devgen::DeviceSpec overlong = Overlong("long");
  overlong.type = "iPhone " + std::string(60, 'M');
  ASSERT_NO_FATAL_FAILURE(OpenWithTheSamplesAnd(overlong));
  DeviceInfoView* view = App().device_info_view_;
  RightPane* pane = App().right_pane_;
  const std::string phone = "Trevanto D\xc3\xa9mo Phone";
  ASSERT_NO_FATAL_FAILURE(ShowDevice(phone));
  ASSERT_TRUE(PumpUntil([&] { return LaidOut(view) && ValuesShown(view); }))
      << LaidOut(view).message() << ValuesShown(view).message();
  const int start = App().left_pane_->GetSize().x;

  // Shown beside the facts: where the gap beside it gives way (100) and
  // where it has to go (300); between those, whichever the phone's texts
  // leave room for.
  enum { kHidden, kShown, kEither };
  const struct {
    int offset;
    int picture;
  } drags[] = {{100, kShown},  {110, kEither}, {120, kEither}, {130, kEither},
               {140, kEither}, {300, kHidden}, {0, kShown}};
  for (const auto& drag : drags) {
    SCOPED_TRACE(drag.offset);
    const int page = view->GetSize().x;
    ASSERT_TRUE(DragDivider(start + drag.offset));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetSize().x == view->GetSize().x + 2; }))
        << view->GetSize().x << " in a pane " << pane->GetSize().x;
    if (drag.offset != 0) {
      EXPECT_LT(view->GetSize().x, page);
    }
    EXPECT_TRUE(PumpUntil([&] { return LaidOut(view) && ValuesShown(view); }))
        << LaidOut(view).message() << ValuesShown(view).message();
    if (drag.picture != kEither) {
      EXPECT_EQ(view->device_bitmap_->IsShown(), drag.picture == kShown);
    }
    // The phone's texts all have room on the page.
    for (const auto& value : ValueTexts(view)) EXPECT_FALSE(Cut(value.second)) << value.first;
    // The page on the pane, itself whole: nothing of it under the pane's edge.
    EXPECT_TRUE(wxRect(wxPoint(0, 0), pane->GetClientSize()).Contains(view->GetRect()))
        << Text(view->GetRect()) << " in a pane " << pane->GetClientSize().x << " wide";

    for (const std::string& name : ChooserNames()) {
      SCOPED_TRACE(name.substr(0, 20));
      ASSERT_NO_FATAL_FAILURE(ShowDevice(name));
      EXPECT_TRUE(PumpUntil([&] {
        return Utf8(view->name_text_->GetLabelText()) == name && LaidOut(view) &&
               ValuesShown(view) && CutOnlyWithoutRoom(view);
      })) << LaidOut(view).message() << ValuesShown(view).message()
          << CutOnlyWithoutRoom(view).message();
    }
    EXPECT_TRUE(Cut(view->serial_number_text_));
    EXPECT_EQ(Utf8(view->serial_number_text_->GetToolTipText()), overlong.serial);
    ASSERT_NO_FATAL_FAILURE(ShowDevice(phone));
    ASSERT_TRUE(PumpUntil([&] { return LaidOut(view) && ValuesShown(view); }))
        << LaidOut(view).message() << ValuesShown(view).message();
  }
}
