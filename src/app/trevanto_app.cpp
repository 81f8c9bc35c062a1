#include "app/trevanto_app.h"

#include <stdio.h>
#include <unistd.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/splash.h>
#include <wx/translation.h>

#include "core/app_data.h"
#include "core/app_util.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "core/product_info.h"
#include "core/workers.h"
#include "window/base/image_util.h"
#include "window/client/trevanto_frame.h"

wxBEGIN_EVENT_TABLE(TrevantoApp, wxApp)
  EVT_TIMER(0, TrevantoApp::OnShowFrame)
wxEND_EVENT_TABLE()

namespace {
// How long the process exit waits for workers that are still finishing: a
// stopped copy ends after its current chunk, a scan after its device reads.
const long kExitWaitMs = 8000;

// Shown when the theme has no splash picture: the product's title on a
// plain card, so the start still looks deliberate.
wxBitmap FallbackSplash() {
  wxBitmap bitmap(420, 240);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(38, 50, 72)));
  dc.Clear();
  dc.SetTextForeground(*wxWHITE);
  wxFont font(wxFontInfo(20).Bold());
  dc.SetFont(font);
  const wxString title = ProductInfo::GetTitle();
  const wxSize extent = dc.GetTextExtent(title);
  dc.DrawText(title, (420 - extent.x) / 2, (240 - extent.y) / 2 - 12);
  dc.SetFont(wxFontInfo(10));
  const wxString version = "Version " + ProductInfo::GetVersion();
  const wxSize small = dc.GetTextExtent(version);
  dc.DrawText(version, (420 - small.x) / 2, (240 + extent.y) / 2);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
}  // namespace

TrevantoApp::TrevantoApp()
    : trevanto_frame_(NULL),
      tool_bar_(NULL),
      title_bar_(NULL),
      left_pane_(NULL),
      selection_combo_box_(NULL),
      refresh_button_(NULL),
      navigation_tree_ctrl_(NULL),
      right_pane_(NULL),
      no_device_view_(NULL),
      device_info_view_(NULL),
      device_content_view_(NULL),
      public_view_(NULL),
      filter_panel_(NULL),
      genre_filter_list_view_(NULL),
      artist_filter_list_view_(NULL),
      album_filter_list_view_(NULL),
      public_list_view_(NULL),
      camera_roll_list_view_(NULL),
      camera_roll_icon_view_(NULL),
      photo_list_view_(NULL),
      photo_icon_view_(NULL),
      status_bar_(NULL),
      progress_dialog_(NULL),
      edit_menu_(NULL) {}

TrevantoApp::~TrevantoApp() {
  // The windows are gone; detached workers may still be finishing. They must
  // have left before the shared locks are destroyed with the static data, so
  // the process waits for them a little and, should one still run, ends
  // without running the static destructors under it.
  if (!Workers::Finish(kExitWaitMs)) {
    fflush(NULL);
    _exit(0);
  }
}

void TrevantoApp::SelectLanguage(int language) {
  {
    // A language whose C locale is not installed still gets its catalogs;
    // the toolkit's warning about the C locale would pop up a log box over
    // the window, and the result is not looked at.
    wxLogNull quiet;
    locale_.Init(language, wxLOCALE_LOAD_DEFAULT);
  }
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
      AppUtil::getInstallDirectory() + "/Themes/");
  locale_.AddCatalog("language");
}

void TrevantoApp::InstallHandshakeTargets() {
  Handshake::SetTargetResolver([](Handshake::Target target) -> wxEvtHandler* {
    return TrevantoFrame::HandshakeTarget(target);
  });
}

bool TrevantoApp::OnInit() {
  SelectLanguage(wxLANGUAGE_DEFAULT);
  if (!wxApp::OnInit()) return false;

  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  wxImage::AddHandler(new wxPNGHandler);
  wxImage::AddHandler(new wxJPEGHandler);

  if (!OptionData::Init()) return false;
  if (!AppData::Init()) return false;
  InstallHandshakeTargets();

  const wxString title = ProductInfo::GetTitle();
  trevanto_frame_ = new TrevantoFrame(NULL, -1, title, wxDefaultPosition,
                                      wxDefaultSize);
  trevanto_frame_->Show(false);

  wxBitmap splash = ImageUtil::GetBitmapResource(
      "image/dialog/loading/loading_bg.png", wxBITMAP_TYPE_PNG);
  if (!splash.IsOk()) splash = FallbackSplash();
  new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT,
                     kSplashTimeout, trevanto_frame_, -1, wxDefaultPosition,
                     wxDefaultSize,
                     wxSIMPLE_BORDER | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);

  timer_.SetOwner(this, 0);
  timer_.StartOnce(kSplashTimeout);
  return true;
}

void TrevantoApp::OnShowFrame(wxTimerEvent& event) {
  if (trevanto_frame_) trevanto_frame_->Show(true);
}
