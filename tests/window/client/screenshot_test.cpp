// Pictures of the whole main window for review, saved in the install
// folder (the build folder): the no-device page, then the content page with
// a few rows.
#include <wx/dataview.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/trevanto_app.h"
#include "client_test_util.h"
#include "core/app_util.h"
#include "frame_test_util.h"
#include "window/client/left_pane.h"
#include "window/client/no_device_view.h"
#include "window/client/right_pane.h"

namespace {

// Grabs the frame's screen rectangle from the display.
bool SaveWindow(wxWindow* window, const wxString& path) {
  const wxRect rect = window->GetScreenRect();
  // The old file is removed first so that a failed capture cannot leave an earlier picture that
  // passes the checks below.
  if (wxFileExists(path)) wxRemoveFile(path);
  // ImageMagick's import grabs the root window cropped to the frame's rectangle; +repage drops the
  // crop offset so the saved image starts at 0,0.
  const wxString command = wxString::Format(
      "/usr/bin/import -window root -crop %dx%d+%d+%d +repage %s", rect.width, rect.height,
      rect.x, rect.y, path);
  // wxEXEC_SYNC returns the command's exit code, and any nonzero value counts as failure.
  if (wxExecute(command, wxEXEC_SYNC) != 0) return false;
  wxImage image;
  // The file must load as a PNG of exactly the rectangle's size: a 1000 x 700 frame must give a
  // 1000 x 700 image.
  return image.LoadFile(path, wxBITMAP_TYPE_PNG) && image.GetWidth() == rect.width &&
         image.GetHeight() == rect.height;
}

// Texts are UTF-8 whatever the locale.
void AddRows(wxDataViewListCtrl* list, const std::vector<std::vector<const char*>>& rows) {
  for (const std::vector<const char*>& utf8 : rows) {
    std::vector<wxString> texts;
    for (const char* text : utf8) texts.push_back(wxString::FromUTF8(text));
    wxVector<wxVariant> values;
    // Index of the next text; it advances only on string and icon-text columns, so these take the
    // row's texts in order, and columns past the last text get an empty string.
    size_t text = 0;
    for (unsigned int c = 0; c < list->GetColumnCount(); ++c) {
      const wxString type = list->GetColumn(c)->GetRenderer()->GetVariantType();
      if (type == "bool") {
        // Toggles alternate with the texts used so far: a toggle before any text, index 0, is
        // ticked.
        values.push_back(wxVariant(text % 2 == 0));
      } else if (type == "string") {
        values.push_back(wxVariant(text < texts.size() ? texts[text] : wxString()));
        ++text;
      } else if (type == "wxBitmapBundle") {
        wxVariant bitmap;
        bitmap << wxBitmapBundle();
        values.push_back(bitmap);
      } else {
        wxVariant icon_text;
        icon_text << wxDataViewIconText(text < texts.size() ? texts[text] : wxString());
        ++text;
        values.push_back(icon_text);
      }
    }
    list->AppendItem(values);
  }
}

}  // namespace

// First the no-device page after the initial scan, then a device is added and detected, the public
// view is shown, and its lists are filled directly before the second picture.
TEST_F(FrameTest, SavesPicturesOfTheMainWindow) {
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
  EXPECT_TRUE(WaitFramed(frame_));
  EXPECT_TRUE(WaitAllocated(wxGetApp().right_pane_->no_device_page_));
  const wxString folder = AppUtil::getInstallDirectory();
  EXPECT_TRUE(wxGetApp().right_pane_ && wxGetApp().right_pane_->TQIsShown(VIEW_NO_DEVICE));
  EXPECT_TRUE(SaveWindow(frame_, folder + "/main-window-no-device.png"));

  // A device in the chooser, and the content page with a few rows.
  AddDevice("demo-phone", "Demo Phone");
  wxGetApp().left_pane_->TQDetectDevice();
  // The chooser is read only after the new scan has ended and listed at least one name, so the
  // content view has a device behind it.
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded() && !ChooserNames().empty(); }, 10000));
  TrevantoApp& app = wxGetApp();
  app.right_pane_->TQShowView(VIEW_PUBLIC);
  AddRows(app.public_list_view_,
          {{"Morning Light", "3:41", "4.2 MB", "Pop", "Ana Lind", "Harbour"},
           {"Copper Fields", "4:05", "5.1 MB", "Folk", "The Vale", "North Roads"},
           {"Straßenbahn", "2:58", "3.6 MB", "Electronic", "Kühne", "Linie 7"},
           {"Tide: Part 2", "6:12", "8.9 MB", "Ambient", "Marrow", "Deep Water"},
           {"Late Train", "3:20", "4.0 MB", "Pop", "Ana Lind", "Harbour"}});
  AddRows(app.genre_filter_list_view_, {{"All (4 Genres)"}, {"Ambient"}, {"Electronic"}});
  AddRows(app.artist_filter_list_view_, {{"All (4 Artists)"}, {"Ana Lind"}, {"Kühne"}});
  AddRows(app.album_filter_list_view_, {{"All (4 Albums)"}, {"Deep Water"}, {"Harbour"}});
  // Each list is waited on so its new rows have a size before the grab.
  for (wxWindow* list : {app.public_list_view_, app.genre_filter_list_view_,
                         app.artist_filter_list_view_, app.album_filter_list_view_}) {
    EXPECT_TRUE(WaitAllocated(list));
  }
  EXPECT_TRUE(SaveWindow(frame_, folder + "/main-window-content.png"));
}
