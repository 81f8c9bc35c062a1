// Every kit control drawn with the real theme in one window, the screen
// saved as kit-gallery.png in the install (build) folder for a look.
#include <gtest/gtest.h>
#include <wx/custombgwin.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

#include "core/app_util.h"
#include "screen_drag_util.h"
#include "trevanto_test.h"
#include "window/base/image_util.h"
#include "window/base/tq_border.h"
#include "window/base/tq_button.h"
#include "window/base/tq_fixed_dialog_base.h"
#include "window/base/tq_histogram_ctrl.h"
#include "window/base/tq_menu_bar.h"
#include "window/base/tq_resizable_frame_base.h"
#include "window/base/tq_title_bar.h"

namespace {
// Builds a window that nests the kit's controls the way the main window does, loads every picture
// from the theme, and shows it beside an about dialog. ThemeLoader hands out a new bitmap per
// entry and records the names that fail. The test checks that none failed, then checks the
// histogram's refresh, a button's hover state, the title widths and one title-bar pixel. Last, it
// grabs the whole screen, writes it as a PNG to the install folder and reads it back. The test's
// TearDown destroys the windows and waits until none is left.
typedef wxCustomBackgroundWindow<wxPanel> BackgroundPanel;

class ThemeLoader {
 public:
  // A new bitmap of the theme entry; remembers the names that failed.
  wxBitmap* operator()(const std::string& name) {
    wxBitmap* bitmap = ImageUtil::GetBitmapResourceP(name, wxBITMAP_TYPE_PNG);
    // A NULL result is passed on to the caller as it is; the test later fails on the first
    // recorded name.
    if (bitmap == NULL) missing.push_back(name);
    return bitmap;
  }
  std::vector<std::string> missing;
};

BackgroundPanel* NewBackgroundPanel(wxWindow* parent, wxBitmap* background,
                                    const wxSize& size) {
  BackgroundPanel* panel = new BackgroundPanel;
  panel->Create(parent, wxID_ANY, wxDefaultPosition, size);
  if (background) panel->SetBackgroundBitmap(*background);
  // The panel's copy shares the bitmap's reference-counted data, so the loaded bitmap can go;
  // delete of NULL does nothing when the theme entry failed.
  delete background;  // the panel keeps its own copy
  return panel;
}

// The kit put together the way the main window puts it together.
class GalleryFrame : public TQResizableFrameBase {
 public:
  explicit GalleryFrame(ThemeLoader& theme) {
    Create(NULL, wxID_ANY, "kit gallery", wxPoint(40, 40), wxSize(900, 520),
           wxBORDER_NONE | wxFRAME_SHAPED);
    TQSetRoundRectShape(round_all_, radius_);
    // Six rows of three cells, filled row by row: left border, middle piece, right border. The
    // rows are top border, title, tools, client, status and bottom border.
    wxFlexGridSizer* grid = new wxFlexGridSizer(6, 3, 0, 0);
    // Each piece copies the loaded picture into its own background, so the loaded bitmap is
    // deleted at once; a failed load leaves the piece without a picture.
    auto border = [&](int kind, const wxSize& size, const char* image) {
      TQBorder* piece = new TQBorder(kind, this, size);
      wxBitmap* bitmap = theme(std::string("image/border/") + image);
      if (bitmap) piece->SetBackgroundBitmap(*bitmap);
      delete bitmap;
      piece->frame_ = this;
      piece->enabled_ = true;
      grid->Add(piece, 0, wxEXPAND);
    };
    border(BORDER_TOP_LEFT, wxSize(5, 5), "top_border_bg.png");
    border(BORDER_TOP, wxSize(-1, 5), "top_border_bg.png");
    border(BORDER_TOP_RIGHT, wxSize(5, 5), "top_border_bg.png");

    border(BORDER_LEFT, wxSize(5, 20), "title_border_bg.png");
    const std::string t = "image/title/";
    title_bar_ = new TQTitleBar(
        TITLE_BAR_SHOW_ICON | TITLE_BAR_CENTER_VERTICAL,
        theme(t + "title_bg.png"), theme(t + "icon.png"),
        theme(t + "minimize_normal.png"), theme(t + "minimize_hover.png"),
        theme(t + "minimize_pressed.png"), theme(t + "maximize_normal.png"),
        theme(t + "maximize_hover.png"), theme(t + "maximize_pressed.png"),
        theme(t + "restore_normal.png"), theme(t + "restore_hover.png"),
        theme(t + "restore_pressed.png"), theme(t + "close_normal.png"),
        theme(t + "close_hover.png"), theme(t + "close_pressed.png"), this,
        wxID_ANY, "kit gallery", wxDefaultPosition, wxDefaultSize, wxSize(5, 5),
        wxSize(5, 5), 5, 0);
    // Label, then font, as the main window does.
    title_bar_->title_text_->SetLabel("Trevanto kit gallery");
    // Set after the label, so the title must still grow to the bold text's width; the test checks
    // this later.
    title_bar_->title_text_->SetFont(
        wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    title_bar_->frame_ = this;
    title_bar_->frame_attached_ = true;
    grid->Add(title_bar_, 0, wxEXPAND);
    border(BORDER_RIGHT, wxSize(5, 20), "title_border_bg.png");

    border(BORDER_LEFT, wxSize(5, 42), "tool_border_bg.png");
    grid->Add(NewToolRow(theme), 0, wxEXPAND);
    border(BORDER_RIGHT, wxSize(5, 42), "tool_border_bg.png");

    border(BORDER_LEFT, wxDefaultSize, "border_bg.png");
    grid->Add(NewClient(theme), 1, wxEXPAND);
    border(BORDER_RIGHT, wxDefaultSize, "border_bg.png");

    border(BORDER_LEFT, wxSize(5, 30), "border_bg.png");
    grid->Add(NewBackgroundPanel(this, theme("image/status/status_bg.png"),
                                 wxSize(-1, 30)),
              0, wxEXPAND);
    border(BORDER_RIGHT, wxSize(5, 30), "border_bg.png");

    border(BORDER_BOTTOM_LEFT, wxSize(5, 5), "border_bg.png");
    border(BORDER_BOTTOM, wxSize(-1, 5), "border_bg.png");
    border(BORDER_BOTTOM_RIGHT, wxSize(5, 5), "border_bg.png");
    // Column 1 is the middle one and row 3 is the client row, so only the client area and the
    // middle pieces take up space when the frame changes size.
    grid->AddGrowableCol(1);
    grid->AddGrowableRow(3);
    SetSizer(grid);
  }

  TQTitleBar* title_bar_ = NULL;
  TQHistogramCtrl* histogram_ = NULL;
  TQButton* export_button_ = NULL;

 private:
  wxWindow* NewToolRow(ThemeLoader& theme) {
    wxBitmap* tool_bg = theme("image/tool/tool_bg.png");
    BackgroundPanel* row = new BackgroundPanel;
    row->Create(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 42));
    if (tool_bg) row->SetBackgroundBitmap(*tool_bg);
    // The same pointer goes to every TQButton below and is deleted only in the destructor, after
    // DestroyChildren, so it outlives the buttons.
    tool_bg_ = tool_bg;  // the buttons' parent background, kept to the end
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    TQMenuBar* menus =
        new TQMenuBar(theme("image/tool/menu_bar_bg.png"), row, wxID_ANY,
                      wxDefaultPosition, wxDefaultSize, 10, 5);
    // Menu buttons get ids 5100 to 5103, and each one's single item gets its id plus 50: "file" is
    // 5100 with item 5150, and "help" is 5103 with item 5153.
    int id = 5100;
    for (const char* stem : {"file", "edit", "advanced", "help"}) {
      const std::string base = std::string("image/tool/") + stem;
      wxMenu* menu = new wxMenu;
      menu->Append(id + 50, stem);
      menus->TQAppendMenuButton(id++, menu, theme(base + "_normal.png"),
                                theme(base + "_activate.png"),
                                theme(base + "_hover.png"));
    }
    sizer->Add(menus, 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(20);
    for (const char* stem : {"export", "list_view", "filter_view"}) {
      const std::string base = std::string("image/tool/") + stem;
      TQButton* button = new TQButton(
          tool_bg_, theme(base + "_normal.png"), theme(base + "_hover.png"),
          theme(base + "_pressed.png"), row, wxID_ANY);
      // The first button made is the export one; the test later moves the pointer over it.
      if (!export_button_) export_button_ = button;
      sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL);
      sizer->AddSpacer(8);
    }
    row->SetSizer(sizer);
    return row;
  }

  wxWindow* NewClient(ThemeLoader& theme) {
    wxBitmap* client_bg = theme("image/client/client_bg.png");
    BackgroundPanel* client = new BackgroundPanel;
    client->Create(this, wxID_ANY);
    if (client_bg) client->SetBackgroundBitmap(*client_bg);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(40);
    // The bar gets its own new copy of the client picture because the loaded one is deleted just
    // below. A width of -1 with wxEXPAND makes it span the client width less 30 pixels on each
    // side.
    histogram_ =
        new TQHistogramCtrl(client_bg ? new wxBitmap(*client_bg) : NULL, client,
                            wxID_ANY, wxDefaultPosition, wxSize(-1, 28), 3.25);
    delete client_bg;
    const std::string d = "image/client/device-info/";
    // The parts before the last take 0.75 of the bar, and "available" fills the remaining quarter;
    // its 0.0 is not used for its width.
    const double fractions[] = {0.3, 0.2, 0.15, 0.1, 0.0};
    const char* parts[] = {"audio", "video", "photo", "others", "available"};
    for (int i = 0; i < 5; ++i)
      histogram_->TQAppendHistogramPart(
          theme(d + "percentage_" + parts[i] + ".png"), fractions[i]);
    sizer->Add(histogram_, 0, wxEXPAND | wxLEFT | wxRIGHT, 30);
    client->SetSizer(sizer);
    return client;
  }

 public:
  ~GalleryFrame() override {
    // Children go first so that no button is left with the tool background after it is deleted.
    DestroyChildren();
    delete tool_bg_;
  }

 private:
  wxBitmap* tool_bg_ = NULL;
};
}  // namespace

class KitGalleryTest : public TrevantoTest {
 protected:
  void TearDown() override {
    // Only windows with no parent are destroyed here; the about dialog is the frame's child and is
    // destroyed along with the frame.
    for (wxWindow* window : wxTopLevelWindows)
      if (window->GetParent() == NULL) window->Destroy();
    // Top-level windows are deleted later, during idle processing, so the list empties only after
    // pumping events.
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    TrevantoTest::TearDown();
  }
};

TEST_F(KitGalleryTest, EveryControlDrawnWithTheThemeIsSavedAsAScreenshot) {
  ThemeLoader theme;
  GalleryFrame* frame = new GalleryFrame(theme);
  ASSERT_TRUE(ShowAt(frame, wxRect(40, 40, 900, 520)));
  TQFixedDialogBase* about =
      new TQFixedDialogBase(theme("image/dialog/about/about_bg.png"),
                            theme("image/title/close_normal.png"),
                            theme("image/title/close_hover.png"),
                            theme("image/title/close_pressed.png"), frame,
                            wxID_ANY, "About Trevanto", wxDefaultPosition);
  // Checked after the dialog is built so that its four entries are counted too.
  ASSERT_TRUE(theme.missing.empty())
      << "missing theme entries, first: " << theme.missing.front();
  const wxSize about_size = about->GetSize();
  // The dialog goes 10 pixels from the screen's right edge at y 300, beside the frame rather than
  // over it.
  const int right = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  ASSERT_TRUE(ShowAt(
      about, wxRect(wxPoint(right - about_size.x - 10, 300), about_size)));

  // Fractions written by the owner, then a refresh, as the device page does.
  frame->histogram_->parts_[0]->fraction_ = 0.35;
  // Part 0 grows from 0.3 to 0.35, so the parts before the last now cover 0.8 of the bar.
  frame->histogram_->Refresh();
  // The pointer over the export button shows its hover face.
  ASSERT_TRUE(Pointer::MoveTo(frame->export_button_->GetScreenPosition() +
                              wxPoint(4, 4)));
  ASSERT_TRUE(PumpUntil([&] { return frame->export_button_->state() == 1; }));

  // The whole title shows, in the bold font it was given after its label.
  wxStaticText* title = frame->title_bar_->title_text_;
  // A width below the best size would mean the bold title is clipped.
  EXPECT_GE(title->GetSize().x, title->GetBestSize().x);
  EXPECT_GE(about->title_text_->GetSize().x,
            about->title_text_->GetBestSize().x);

  // The title bar shows its theme background where no child sits.
  wxImage title_bg = ImageUtil::GetBitmapResource("image/title/title_bg.png",
                                                  wxBITMAP_TYPE_PNG)
                         .ConvertToImage();
  ASSERT_TRUE(title_bg.IsOk());
  // The theme picture is taken to be tiled from the bar's origin, so the wanted pixel is found
  // modulo the picture's size: with a picture 10 pixels wide, x 400 reads column 0.
  const wxPoint spot(400, 2);  // in the bar, above the title text
  const wxColour want(title_bg.GetRed(spot.x % title_bg.GetWidth(),
                                      spot.y % title_bg.GetHeight()),
                      title_bg.GetGreen(spot.x % title_bg.GetWidth(),
                                        spot.y % title_bg.GetHeight()),
                      title_bg.GetBlue(spot.x % title_bg.GetWidth(),
                                       spot.y % title_bg.GetHeight()));
  // Pumped until the pixel matches, since the bar may paint after being shown; a tolerance of 2
  // allows for small colour rounding.
  EXPECT_TRUE(PumpUntil([&] {
    return SameColour(ScreenPixel(frame->title_bar_->ClientToScreen(spot)),
                      want, 2);
  })) << ColourText(ScreenPixel(frame->title_bar_->ClientToScreen(spot)))
      << " instead of " << ColourText(want);

  // Let every control finish its paint before the picture. A pause: the
  // picture is for a person to look at, no check reads its pixels, and no
  // one state says that all of them have painted.
  PumpFor(300);
  const int screen_w = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  const int screen_h = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
  // The whole screen is grabbed so that the frame and the dialog at the right edge are both in the
  // picture.
  const wxImage shot = GrabScreen(wxRect(0, 0, screen_w, screen_h));
  ASSERT_TRUE(shot.IsOk());
  const wxString path = AppUtil::getInstallDirectory() + "/kit-gallery.png";
  ASSERT_TRUE(shot.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
  wxImage reread;
  // Reading the file back shows it was written as a PNG that decodes at the full screen size.
  ASSERT_TRUE(reread.LoadFile(path, wxBITMAP_TYPE_PNG));
  EXPECT_EQ(reread.GetSize(), wxSize(screen_w, screen_h));
}
