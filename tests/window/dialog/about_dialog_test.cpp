// The About dialog: its version line centred, its link bound to the support
// page as the URL file read when the dialog was built (with a tool tip only
// where it has an address), closed by its close button; and while the About
// command shows it, queued events (the thumbnails among them) wait until it
// is closed.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "app/trevanto_app.h"
#include "assert_recorder.h"
#include "core/tq_app_path.h"
#include "device_generator.h"
#include "face_hover_util.h"
#include "frame_test_util.h"
#include "gui_probe.h"
#include "modal_driver.h"
#include "pointer.h"
#include "window/base/tq_button.h"
#include "window/client/list_view_data.h"
#include "window/client/trevanto_frame.h"
#include "window/dialog/about_dialog.h"
#include "window/launch/launcher.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

std::vector<std::string> launched;
bool RecordLaunch(const wxString& url, int flags) {
  launched.push_back(Utf8(url));
  return true;
}

// A URL file whose third position is `support`.
void WriteUrlFile(const std::string& support) {
  std::ofstream(Utf8(TQAppPath::GetUrlFilePath()))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<option><urls>"
         "<help>https://help.example/</help><purchase>https://buy.example/</purchase>"
         "<support>" << support << "</support><home>https://home.example/</home>"
         "<update>https://update.example/stem</update>"
         "<download>https://download.example/</download></urls></option>\n";
}

void RemoveUrlFile() { std::remove(Utf8(TQAppPath::GetUrlFilePath()).c_str()); }

wxBitmap* Solid(int width, int height, const wxColour& colour) {
  return new wxBitmap(FaceImage(width, height, colour, 0));
}

AboutDialog* NewAbout(wxWindow* parent, int width = 400) {
  return new AboutDialog(Solid(width, 300, wxColour(70, 90, 160)),
                         Solid(20, 20, wxColour(200, 0, 0)), Solid(20, 20, wxColour(230, 0, 0)),
                         Solid(20, 20, wxColour(250, 0, 0)), parent, -1, "About");
}

wxStaticText* VersionLine(AboutDialog* dialog) {
  for (wxWindow* child : dialog->panel_->GetChildren())
    if (child != dialog->title_text_ && dynamic_cast<wxStaticText*>(child))
      return static_cast<wxStaticText*>(child);
  return NULL;
}

wxHyperlinkCtrl* Link(AboutDialog* dialog) {
  for (wxWindow* child : dialog->panel_->GetChildren())
    if (wxHyperlinkCtrl* link = dynamic_cast<wxHyperlinkCtrl*>(child)) return link;
  return NULL;
}

class AboutDialogTest : public TrevantoTest {
 protected:
  void SetUp() override {
    launched.clear();
    Launcher::SetBrowserLauncher(&RecordLaunch);
  }
  void TearDown() override {
    Launcher::SetBrowserLauncher(NULL);
    RemoveUrlFile();
    for (wxWindow* window : wxTopLevelWindows) window->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    TrevantoTest::TearDown();
  }
};

TEST(AboutCentringTest, HalvesTheDifferenceTowardZero) {
  struct Case {
    int outer, inner, x;
  };
  const Case cases[] = {
      {400, 150, 125},
      {401, 150, 125},
      {400, 451, -25},  // wider than the dialog: -51 / 2
      {100, 103, -1},
      {400, 400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outer) + " " + std::to_string(c.inner));
    EXPECT_EQ(AboutDialog::CentredX(c.outer, c.inner), c.x);
  }
}

TEST_F(AboutDialogTest, CentresTheBoldVersionLineAndPlacesTheLink) {
  WriteUrlFile("https://support.example/page");
  AboutDialog* dialog = NewAbout(NULL);
  wxStaticText* version = VersionLine(dialog);
  wxHyperlinkCtrl* link = Link(dialog);
  ASSERT_TRUE(version && link);
  EXPECT_EQ(dialog->GetSize(), wxSize(400, 300));
  EXPECT_EQ(version->GetLabel(), "Velmora Trevanto 2.1.11");
  EXPECT_EQ(version->GetName(), "staticText");
  EXPECT_EQ(version->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(link->GetLabel(), "Product Support Page");
  EXPECT_EQ(link->GetName(), "hyperlink");
  EXPECT_EQ(link->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(Utf8(link->GetURL()), "https://support.example/page");

  dialog->Show();
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen() && version->IsShownOnScreen(); }));
  // The whole bold line and the whole bold link fit their controls (the
  // toolkit's own best size still measures the regular font), and the line
  // is centred.
  const wxSize line = version->GetTextExtent(version->GetLabel());
  const wxSize link_text = link->GetTextExtent(link->GetLabel());
  EXPECT_GE(version->GetSize().x, line.x);
  EXPECT_GE(version->GetSize().y, line.y);
  EXPECT_GE(link->GetSize().x, link_text.x);
  EXPECT_GE(link->GetSize().y, link_text.y);
  EXPECT_EQ(version->GetPosition(),
            wxPoint(AboutDialog::CentredX(400, version->GetSize().x), 160));
  // The link is centred by its text in the dialog's regular font.
  EXPECT_EQ(link->GetPosition(),
            wxPoint((400 - dialog->GetTextExtent("Product Support Page").x) / 2, 220));
  EXPECT_NE(dialog->GetTextExtent("Product Support Page").x,
            link->GetTextExtent("Product Support Page").x);
}

TEST_F(AboutDialogTest, AVersionLineWiderThanTheDialogStartsLeftOfIt) {
  AboutDialog* dialog = NewAbout(NULL, 60);
  wxStaticText* version = VersionLine(dialog);
  ASSERT_TRUE(version);
  ASSERT_GT(version->GetSize().x, 60);
  EXPECT_LT(version->GetPosition().x, 0);
  EXPECT_EQ(version->GetPosition().x, AboutDialog::CentredX(60, version->GetSize().x));
}

// A theme without the picture: the base reports it and makes no window, and
// the dialog adds nothing to it.
TEST_F(AboutDialogTest, WithoutAPictureThereIsNoWindowAndNothingOnIt) {
  AboutDialog dialog(NULL, Solid(20, 20, *wxRED), Solid(20, 20, *wxRED),
                     Solid(20, 20, *wxRED), NULL, -1, "About");
  EXPECT_EQ(AssertRecorder::Take(),
            std::vector<std::string>{"TQFixedDialogBase::Create():background != NULL failed"});
  EXPECT_EQ(dialog.GetHandle(), nullptr);
  EXPECT_EQ(dialog.panel_, nullptr);
  EXPECT_TRUE(dialog.GetChildren().empty());
}

// The link keeps the URL of the file as it was when the dialog was built; a
// real click hands it to the browser launcher, and the close button ends
// the dialog. Without a URL file nothing is launched and the message says
// that the page has no address.
TEST_F(AboutDialogTest, LinkOpensTheUrlReadAtConstructionAndCloseButtonCloses) {
  struct Case {
    const char* what;
    bool file;
    std::vector<std::string> launched;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"file edited while open", true, {"https://support.example/first"}, {}},
      {"no URL file", false, {},
       {"The Product Support Page could not be opened: no web address is set for it."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launched.clear();
    RemoveUrlFile();
    if (c.file) WriteUrlFile("https://support.example/first");
    AboutDialog* dialog = NewAbout(NULL);
    if (c.file) WriteUrlFile("https://support.example/second");

    ModalDriver driver;
    // Registered after the driver, so it sees each dialog first: the
    // About dialog shows for real, a message is answered.
    DialogAnswerer boxes;
    boxes.Add(wxID_NONE);
    boxes.Add(wxID_OK);
    driver.Wait("about shown", [&] { return ShownModal<AboutDialog>() == dialog; });
    driver.Click("the link", [&] { return ScreenCentre(Link(dialog)); },
                 [&] { return !launched.empty() || boxes.seen().size() > 1; });
    // Away first: the close button needs the pointer to enter it.
    driver.Point("the panel", [&] { return dialog->panel_->ClientToScreen(wxPoint(200, 100)); });
    driver.Click("the close button", [&] { return ScreenCentre(dialog->close_button_); },
                 [&] { return !dialog->IsModal(); });
    driver.Run();
    EXPECT_EQ(dialog->ShowModal(), ID_DIALOG_CLOSE_BUTTON);
    EXPECT_TRUE(PumpUntil([&] { return driver.finished(); }));
    EXPECT_EQ(driver.failed(), "");
    EXPECT_EQ(launched, c.launched);
    std::vector<std::string> told;
    for (size_t i = 1; i < boxes.seen().size(); ++i) told.push_back(boxes.seen()[i].message);
    EXPECT_EQ(told, c.told);
    dialog->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
  }
}

// GTK's link shows its address as its tool tip while the pointer rests on
// it. A link whose place in the URL file is empty gets none (it would be an
// empty box): the pointer rests on it, in the same way, three times as long
// as the link with an address took to show its tip, and no tip window
// comes.
TEST_F(AboutDialogTest, OnlyALinkWithAnAddressHasAToolTip) {
  // At a place of its own: where the window manager would put it, it may
  // still be moving when the pointer goes to the link. Painted: a link not
  // laid out yet takes no pointer.
  const auto show = [](AboutDialog* dialog) {
    dialog->Move(200, 150);
    const std::function<bool()> painted = PaintWatch(dialog->panel_);
    dialog->Show();
    return WaitFramed(dialog) && PumpUntil(painted);
  };
  // One round of a hand resting on the link, a pixel aside from the last
  // round's place; whether a tip came within `rest_ms`.
  const auto hover = [](wxHyperlinkCtrl* link, int round, long rest_ms) {
    EXPECT_TRUE(Pointer::MoveTo(ScreenCentre(link) + wxPoint(round % 2, 0)));
    return PumpUntil(&ToolTipShown, rest_ms);
  };
  WriteUrlFile("https://support.example/page");
  AboutDialog* with_address = NewAbout(NULL);
  ASSERT_TRUE(show(with_address));
  wxStopWatch hovered;
  bool came = false;
  for (int round = 0; round < 10 && !came; ++round)
    came = hover(Link(with_address), round, 2500);
  ASSERT_TRUE(came) << "no tool tip came for the link with an address";
  const long tip_came_after = hovered.Time();
  with_address->Destroy();
  ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty() && !ToolTipShown(); }));

  WriteUrlFile("");
  AboutDialog* without = NewAbout(NULL);
  ASSERT_TRUE(show(without));
  ASSERT_TRUE(Link(without)->GetURL().empty());
  ToolTipShows shows;
  bool shown = false;
  wxStopWatch resting;
  for (int round = 0; resting.Time() < std::max(3000L, 3 * tip_came_after); ++round)
    shown = hover(Link(without), round, 1000) || shown;
  EXPECT_FALSE(shown) << "a tool tip showed for the link without an address";
  EXPECT_EQ(shows.count(), 0);
}

int Attempted(wxListView* view) {
  int n = 0;
  for (long i = 0; view && i < view->GetItemCount(); ++i)
    n += reinterpret_cast<PictureIconViewData*>(view->GetItemData(i))->loaded_;
  return n;
}

class AboutCommandTest : public FrameTest {};

// While the About command shows its dialog, a loader's thumbnail waits in
// the queue; once the dialog is closed loading goes on.
TEST_F(AboutCommandTest, NoThumbnailArrivesWhileOpenAndLoadingGoesOnAfter) {
  devgen::DeviceSpec plan;
  plan.id = "phone";
  plan.name = "Phone";
  plan.camera_roll = 30;
  plan.copy_rate = 400000;  // slow copies: the loading is still going on
  ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
  wxListView* view = App().camera_roll_icon_view_;
  ASSERT_TRUE(PumpUntil([&] { return Attempted(view) >= 1; }));

  int at_open = -1;
  int while_held = -1;
  int held_ticks = 0;
  AboutDialog* shown = NULL;
  ModalDriver driver;
  driver.Wait("about shown", [] { return ShownModal<AboutDialog>() != NULL; }, [&] {
    shown = ShownModal<AboutDialog>();
    at_open = Attempted(view);
  });
  // A loader's event comes and stays in the queue.
  driver.Wait("an event held for a while", [&] {
    held_ticks = wxTheApp->HasPendingEvents() ? held_ticks + 1 : 0;
    while_held = Attempted(view);
    return held_ticks >= 25;
  });
  driver.Point("the panel", [&] { return shown->panel_->ClientToScreen(wxPoint(200, 100)); });
  driver.Click("the close button", [&] { return ScreenCentre(shown->close_button_); },
               [] { return ShownModal<AboutDialog>() == NULL; });
  driver.Run();
  wxCommandEvent command(wxEVT_MENU, ID_MENU_ABOUT);
  App().tool_bar_->ProcessWindowEvent(command);
  EXPECT_TRUE(PumpUntil([&] { return driver.finished(); }));
  EXPECT_EQ(driver.failed(), "");

  ASSERT_GE(at_open, 1);
  EXPECT_EQ(while_held, at_open);
  EXPECT_LT(at_open, 30);
  EXPECT_TRUE(PumpUntil([&] { return Attempted(view) > at_open; }));
}

}  // namespace
