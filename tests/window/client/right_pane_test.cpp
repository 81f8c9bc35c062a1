// The view switch of the right pane, the help page and the status strip.
#include <algorithm>
#include <string>
#include <vector>

#include <plist/plist.h>

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/generic/statbmpg.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "app/trevanto_app.h"
#include "client_test_util.h"
#include "core/app_util.h"
#include "trevanto_test.h"
#include "window/client/device_content_view.h"
#include "window/client/device_info_view.h"
#include "window/client/no_device_view.h"
#include "window/client/right_pane.h"
#include "window/client/status_bar.h"

namespace {

// Text of every static text of `window`, in creation order.
std::vector<wxStaticText*> Texts(wxWindow* window) {
  std::vector<wxStaticText*> texts;
  // GetChildren lists only direct children, so static texts nested inside a child panel are not
  // collected.
  for (wxWindow* child : window->GetChildren())
    if (wxStaticText* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text);
  return texts;
}

}  // namespace

// Each test gets a fresh 800 x 500 HostFrame; the pane is built on demand by Build, so one test
// can build several panes in turn.
class RightPaneTest : public TrevantoTest {
 protected:
  void SetUp() override {
    ClearRegistry();
    frame_ = new HostFrame(wxSize(800, 500));
  }
  void TearDown() override {
    frame_->Destroy();
    // wxWidgets destroys top-level windows lazily, so teardown pumps events until the top-level
    // list is empty before clearing again.
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    ClearRegistry();
    TrevantoTest::TearDown();
  }
  // Each call overwrites pane_, so a test that builds more than once must detach and destroy the
  // earlier pane itself, as the table test does.
  RightPane* Build() {
    pane_ = new RightPane(NULL, frame_, wxID_ANY);
    frame_->Hold(pane_);
    return pane_;
  }

  HostFrame* frame_ = NULL;
  RightPane* pane_ = NULL;
};

TEST_F(RightPaneTest, PagesAreRegisteredAndHidden) {
  Build();
  TrevantoApp& app = wxGetApp();
  EXPECT_EQ(app.no_device_view_, pane_->no_device_page_);
  EXPECT_EQ(app.device_info_view_, pane_->device_info_page_);
  EXPECT_EQ(app.device_content_view_, pane_->device_content_page_);
  // The three equalities above would also pass with both sides null; this makes sure the pages
  // were really built.
  ASSERT_NE(app.no_device_view_, nullptr);
  for (wxWindow* page : {static_cast<wxWindow*>(pane_->no_device_page_),
                         static_cast<wxWindow*>(pane_->device_info_page_),
                         static_cast<wxWindow*>(pane_->device_content_page_)}) {
    EXPECT_EQ(page->GetParent(), pane_);
    EXPECT_FALSE(page->IsShown());
  }
  // The range reaches one id past each end of the ids the pane accepts, and none of them reports
  // shown before any TQShowView call.
  for (int view = -1; view <= 8; ++view) EXPECT_FALSE(pane_->TQIsShown(view)) << view;
}

// Each case runs its calls on a fresh pane. For example, "list, then its icon view" calls 5 then
// 4: sub-view 4 replaces 5 while the content page, id 2, stays shown, so the expected set is {2,
// 4}.
TEST_F(RightPaneTest, ShowViewAndIsShownTable) {
  struct Case {
    const char* name;
    std::vector<int> calls;
    std::vector<int> shown;  // the view ids for which TQIsShown is true
  } cases[] = {
      {"no device", {0}, {0}},
      {"device info", {1}, {1}},
      {"content straight after construction: no sub-view", {2}, {2}},
      {"public", {3}, {2, 3}},
      {"camera-roll icons", {4}, {2, 4}},
      {"camera-roll list", {5}, {2, 5}},
      {"photo icons", {6}, {2, 6}},
      {"photo list", {7}, {2, 7}},
      {"content keeps its sub-view", {6, 1, 2}, {2, 6}},
      {"list, then its icon view", {5, 4}, {2, 4}},
      {"8 hides everything", {3, 8}, {}},
      {"-1 hides everything", {1, -1}, {}},
      {"a far id hides everything", {0, 1000}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    for (int view : c.calls) pane_->TQShowView(view);
    for (int view = -2; view <= 9; ++view) {
      const bool expected =
          std::find(c.shown.begin(), c.shown.end(), view) != c.shown.end();
      EXPECT_EQ(pane_->TQIsShown(view), expected) << "view " << view;
    }
    // What the pane reports is what the screen has.
    EXPECT_EQ(pane_->no_device_page_->IsShown(), pane_->TQIsShown(VIEW_NO_DEVICE));
    EXPECT_EQ(pane_->device_info_page_->IsShown(), pane_->TQIsShown(VIEW_DEVICE_INFO));
    EXPECT_EQ(pane_->device_content_page_->IsShown(),
              pane_->TQIsShown(VIEW_DEVICE_CONTENT));
    // Detaching before Destroy keeps the frame's sizer from holding an item for a destroyed window
    // while the next case builds a new pane into the same frame.
    frame_->GetSizer()->Detach(pane_);
    pane_->Destroy();
    ClearRegistry();
  }
}

TEST_F(RightPaneTest, ShownPageFillsThePaneBesideItsMargins) {
  Build();
  pane_->TQShowView(VIEW_NO_DEVICE);
  EXPECT_TRUE(WaitAllocated(pane_->no_device_page_));
  const wxRect page = pane_->no_device_page_->GetRect();
  EXPECT_EQ(page.GetPosition(), wxPoint(0, 0));
  // The page sits at the pane's origin, 2 px narrower and 5 px shorter than its client area: a 600
  // x 480 client gives a 598 x 475 page.
  EXPECT_EQ(page.width, pane_->GetClientSize().x - 2);
  EXPECT_EQ(page.height, pane_->GetClientSize().y - 5);
}

class PagesTest : public RightPaneTest {
 protected:
  void TearDown() override {
    // wxTranslations::Set deletes the instance it replaces, so setting NULL frees the last one a
    // test installed and leaves later tests untranslated.
    wxTranslations::Set(NULL);
    RightPaneTest::TearDown();
  }
};

TEST_F(PagesTest, HelpPageShowsItsTextsWithTheTranslatedHelpOnly) {
  const std::string source =
      "No device detected! Please try to fix it as below:\n\n 1. Please install iTunes!\n 2. "
      "Please make sure the device is connected to your computer!\n 3. Please restart the "
      "program to try again!\n";
  struct Case {
    const char* language;
    std::string help;
  } cases[] = {
      {"", source},
      {"de",
       "Kein Ger\xC3\xA4t erkannt! Bitte versuchen Sie Folgendes:\n\n 1. Bitte installieren Sie "
       "iTunes!\n 2. Bitte stellen Sie sicher, dass das Ger\xC3\xA4t mit Ihrem Computer "
       "verbunden ist!\n 3. Bitte starten Sie das Programm neu und versuchen Sie es erneut!\n"},
  };
  // The lookup prefix is global to wxWidgets, so adding it once serves every case.
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(AppUtil::getInstallDirectory() +
                                                       "/Themes/");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A new instance per case; Set deletes the previous one, so the German catalog cannot leak
    // into a later case.
    wxTranslations* translations = new wxTranslations;
    wxTranslations::Set(translations);
    // With an empty language no catalog is added, and the help keeps its English source text.
    if (*c.language) {
      translations->SetLanguage(c.language);
      ASSERT_TRUE(translations->AddCatalog("language"));
    }
    NoDeviceView* page = new NoDeviceView(NULL, frame_, wxID_ANY);
    frame_->Hold(page);
    const std::vector<wxStaticText*> texts = Texts(page);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetLabel(), "Getting Started");
    // Compared as UTF-8 bytes so that letters outside ASCII match exactly.
    EXPECT_EQ(texts[1]->GetLabel().ToStdString(wxConvUTF8), c.help);
    // Title and help hang 40 px from the left; the cable sits 25 px from
    // the right edge at the bottom.
    EXPECT_EQ(texts[0]->GetPosition().x, 40);
    EXPECT_EQ(texts[1]->GetPosition().x, 40);
    // The help spans several lines, at least the five its text breaks into.
    EXPECT_GT(texts[1]->GetSize().y, 5 * texts[1]->GetCharHeight());
    std::vector<wxGenericStaticBitmap*> pictures;
    for (wxWindow* child : page->GetChildren())
      if (wxGenericStaticBitmap* p = dynamic_cast<wxGenericStaticBitmap*>(child))
        pictures.push_back(p);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(pictures[0]->GetBitmap().IsOk());
    ASSERT_TRUE(pictures[1]->GetBitmap().IsOk());
    // wxRect's right and bottom are inclusive, hence the +1: a picture at x 500 and 75 wide has
    // GetRight 574, and 575 must equal a 600 px client width minus 25.
    EXPECT_EQ(pictures[1]->GetRect().GetRight() + 1, page->GetClientSize().x - 25);
    EXPECT_EQ(pictures[1]->GetRect().GetBottom() + 1, page->GetClientSize().y);
    frame_->GetSizer()->Detach(page);
    page->Destroy();
  }
}

TEST_F(PagesTest, StatusLabelGrowsWithItsText) {
  StatusBar* bar = new StatusBar(frame_, wxID_ANY, wxDefaultPosition, wxSize(-1, 30));
  frame_->GetSizer()->Add(bar, 0, wxEXPAND);
  frame_->Layout();
  ASSERT_NE(bar->label_, nullptr);
  EXPECT_TRUE(WaitAllocated(bar->label_));
  EXPECT_EQ(bar->label_->GetLabel(), "");
  EXPECT_EQ(bar->label_->GetForegroundColour(), wxColour(255, 255, 255));
  EXPECT_EQ(bar->label_->GetFont().GetPointSize(), 12);
  const int empty_width = bar->label_->GetSize().x;
  const wxString text = "Select 1234 files, total 1234.56GB -- and a long tail of words";
  bar->label_->SetLabel(text);
  // Laid out again so the bar's sizer takes the label's new best size.
  bar->Layout();
  EXPECT_TRUE(WaitAllocated(bar->label_));
  EXPECT_EQ(bar->label_->GetLabel(), text);
  EXPECT_GE(bar->label_->GetSize().x, bar->label_->GetTextExtent(text).x);
  EXPECT_GT(bar->label_->GetSize().x, empty_width + 200);
  EXPECT_EQ(bar->label_->GetPosition().x, 10);
  const wxRect label = bar->label_->GetRect();
  // The label's middle sits within 1 px of half the bar's 30 px height: a 17 px label at y 7 has
  // its middle at 15.5.
  EXPECT_NEAR(label.y + label.height / 2.0, 15, 1);
}

// Only exact, case-sensitive names classify: "ipad" falls to 3, a text naming both iPhone and iPad
// gives 0, and an empty or missing Type gives 3.
TEST(DeviceTypeTest, TypeTextClassifiesTheDevice) {
  struct Case {
    const char* type;
    int expected;
  } cases[] = {{"iPad mini", 0}, {"iPhone 4S", 1}, {"iPod touch", 2}, {"Apple TV", 3},
               {"ipad", 3},      {"iPhone iPad", 0}, {"", 3}};
  for (const Case& c : cases) {
    // The dictionary owns the string node set into it, so plist_free on the dictionary frees both.
    plist_t info = plist_new_dict();
    plist_dict_set_item(info, "Type", plist_new_string(c.type));
    EXPECT_EQ(DeviceInfoView::GetDeviceType(info), c.expected) << c.type;
    plist_free(info);
  }
  plist_t empty = plist_new_dict();
  EXPECT_EQ(DeviceInfoView::GetDeviceType(empty), 3);
  plist_free(empty);
}
