/*
 * Builds the main window as a borderless shaped frame with one grid bag sizer. Fourteen border
 * pieces surround the title bar, tool bar, client area and status bar in rows 1 to 4 of column 1.
 * The bars are recorded in the application's registry as they are made. The first idle event while
 * the frame is shown starts device detection, once. Update answers arrive as command events, and
 * closing releases the workers before the frame is destroyed.
 */
#include "window/client/trevanto_frame.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "app/trevanto_app.h"
#include "core/domain_option.h"
#include "core/product_info.h"
#include "core/tq_app_path.h"
#include "core/workers.h"
#include "window/base/image_util.h"
#include "window/base/tq_border.h"
#include "window/base/tq_title_bar.h"
#include "window/client/client.h"
#include "window/client/left_pane.h"
#include "window/client/status_bar.h"
#include "window/launch/launcher.h"
#include "window/tool/tool_bar.h"

wxBEGIN_EVENT_TABLE(TrevantoFrame, TQResizableFrameBase)
  EVT_COMMAND_RANGE(wxID_ANY, wxID_ANY, wxEVT_CHECK_FOR_UPDATE,
                    TrevantoFrame::OnCheckForUpdate)
  EVT_CLOSE(TrevantoFrame::OnClose)
wxEND_EVENT_TABLE()

namespace {

// The status bar is a plain panel: it tiles its image by painting it. An
// image that did not load leaves the plain panel background.
void TileBackground(wxWindow* window, const wxBitmap& bitmap) {
  // A zero width or height would leave the loops below stepping by 0 forever, so such a bitmap
  // gets no paint handler at all.
  if (!bitmap.IsOk() || bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0) return;
  window->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The lambda holds its own wxBitmap object, captured by value, so the caller's argument need not
  // outlive this call.
  window->Bind(wxEVT_PAINT, [window, bitmap](wxPaintEvent&) {
    wxPaintDC dc(window);
    const wxSize size = window->GetClientSize();
    // Tiles column by column from the top left: a 30 x 30 image in a 100 x 30 panel is drawn at x
    // = 0, 30, 60 and 90, the last one clipped.
    for (int x = 0; x < size.x; x += bitmap.GetWidth())
      for (int y = 0; y < size.y; y += bitmap.GetHeight()) dc.DrawBitmap(bitmap, x, y);
  });
}

wxBitmap* TitleBitmap(const char* name) {
  return ImageUtil::GetBitmapResourceP(wxString("image/title/") + name,
                                       wxBITMAP_TYPE_PNG);
}

}  // namespace

TrevantoFrame::TrevantoFrame(wxWindow* parent, int id, const wxString& title,
                             const wxPoint& pos, const wxSize& size)
    : detection_started_(false) {
  // The round-rect shape is applied only when the native window was created.
  if (wxFrame::Create(parent, id, title, pos, size, wxBORDER_NONE | wxFRAME_SHAPED))
    TQSetRoundRectShape(round_all_, radius_);

  TrevantoApp& app = wxGetApp();
  // Pages and folders that cannot be opened are told over this window.
  Launcher::SetOwner(this);
  wxGridBagSizer* sizer = new wxGridBagSizer(0, 0);
  SetSizer(sizer, true);
  CreateBorder(sizer);

  // The title bar takes the bitmaps: its own two and the buttons' faces.
  TQTitleBar* title_bar = new TQTitleBar(
      TITLE_BAR_SHOW_ICON | TITLE_BAR_CENTER_VERTICAL, TitleBitmap("title_bg.png"),
      TitleBitmap("icon.png"), TitleBitmap("minimize_normal.png"),
      TitleBitmap("minimize_hover.png"), TitleBitmap("minimize_pressed.png"),
      TitleBitmap("maximize_normal.png"), TitleBitmap("maximize_hover.png"),
      TitleBitmap("maximize_pressed.png"), TitleBitmap("restore_normal.png"),
      TitleBitmap("restore_hover.png"), TitleBitmap("restore_pressed.png"),
      TitleBitmap("close_normal.png"), TitleBitmap("close_hover.png"),
      TitleBitmap("close_pressed.png"), this, wxID_ANY, title, wxDefaultPosition,
      wxDefaultSize, wxSize(5, 5), wxSize(5, 5), 5, 0, NULL, NULL, NULL, NULL, NULL,
      NULL, NULL, NULL);
  // The label and the bold font are set only when the title bar has a text control.
  if (title_bar->title_text_) {
    title_bar->title_text_->SetLabel(ProductInfo::GetTitle());
    title_bar->title_text_->SetFont(
        wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
  }
  title_bar->frame_ = this;
  title_bar->frame_attached_ = true;
  sizer->Add(title_bar, wxGBPosition(1, 1), wxGBSpan(1, 1), wxEXPAND, 0);
  app.title_bar_ = title_bar;

  // Before the client area: the content view binds its lists' commands to
  // the tool bar, and its context menu is the tool bar's Edit menu.
  ToolBar* tool_bar =
      new ToolBar(ImageUtil::GetBitmapResourceP("image/tool/tool_bg.png", wxBITMAP_TYPE_PNG),
                  this, wxID_ANY, wxDefaultPosition, wxSize(-1, 42));
  sizer->Add(tool_bar, wxGBPosition(2, 1), wxGBSpan(1, 1), wxEXPAND, 0);
  app.tool_bar_ = tool_bar;

  Client* client = new Client(this, wxID_ANY, wxDefaultPosition, wxDefaultSize);
  sizer->Add(client, wxGBPosition(3, 1), wxGBSpan(1, 1), wxEXPAND, 0);

  StatusBar* status_bar = new StatusBar(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 30));
  TileBackground(status_bar, ImageUtil::GetBitmapResource("image/status/status_bg.png",
                                                          wxBITMAP_TYPE_PNG));
  sizer->Add(status_bar, wxGBPosition(4, 1), wxGBSpan(1, 1), wxEXPAND, 0);
  app.status_bar_ = status_bar;

  // Only column 1 and row 3 grow, so the client area takes every change of the frame's size while
  // the border columns and the other rows keep their pieces' sizes.
  sizer->AddGrowableCol(1, 0);
  sizer->AddGrowableRow(3, 0);
  // Fit, then SetSizeHints: the frame opens at the grid's minimum size and cannot be made smaller
  // than it.
  sizer->Fit(this);
  sizer->SetSizeHints(this);
  Centre(wxBOTH);

  detection_started_ = false;
  Bind(wxEVT_IDLE, &TrevantoFrame::OnIdle, this);
}

TrevantoFrame::~TrevantoFrame() {}

void TrevantoFrame::CreateBorder(wxGridBagSizer* sizer) {
  struct Piece {
    int row, column, kind, width, height;
    const char* image;
  };
  static const char kTop[] = "image/border/top_border_bg.png";
  static const char kTitle[] = "image/border/title_border_bg.png";
  static const char kTool[] = "image/border/tool_border_bg.png";
  static const char kPlain[] = "image/border/border_bg.png";
  // Rows 0 and 5 are the top and bottom edges. Rows 1 to 4 pair a left and a right piece with each
  // bar at that bar's height (20, 42, -1, 30), so row 3's -1 lets the side pieces stretch with the
  // client area.
  static const Piece pieces[] = {
      {0, 0, BORDER_TOP_LEFT, 5, 5, kTop},     {0, 1, BORDER_TOP, -1, 5, kTop},
      {0, 2, BORDER_TOP_RIGHT, 5, 5, kTop},    {1, 0, BORDER_LEFT, 5, 20, kTitle},
      {1, 2, BORDER_RIGHT, 5, 20, kTitle},     {2, 0, BORDER_LEFT, 5, 42, kTool},
      {2, 2, BORDER_RIGHT, 5, 42, kTool},      {3, 0, BORDER_LEFT, -1, -1, kPlain},
      {3, 2, BORDER_RIGHT, -1, -1, kPlain},    {4, 0, BORDER_LEFT, 5, 30, kPlain},
      {4, 2, BORDER_RIGHT, 5, 30, kPlain},     {5, 0, BORDER_BOTTOM_LEFT, 5, 5, kPlain},
      {5, 1, BORDER_BOTTOM, -1, 5, kPlain},    {5, 2, BORDER_BOTTOM_RIGHT, 5, 5, kPlain},
  };
  for (const Piece& piece : pieces) {
    TQBorder* border = new TQBorder(piece.kind, this, wxSize(piece.width, piece.height));
    border->SetBackgroundBitmap(ImageUtil::GetBitmapResource(piece.image, wxBITMAP_TYPE_PNG));
    border->frame_ = this;
    border->enabled_ = true;
    sizer->Add(border, wxGBPosition(piece.row, piece.column), wxGBSpan(1, 1), wxEXPAND, 0);
  }
}

void TrevantoFrame::OnClose(wxCloseEvent& event) {
  // No worker may post to, or wait on, the windows about to go.
  Workers::Release();
  // The close is never vetoed: Destroy runs right after the release, whatever the event allows.
  Destroy();
}

void TrevantoFrame::OnIdle(wxIdleEvent& event) {
  if (detection_started_) return;
  // Hidden while the splash is up: those idle events start nothing.
  if (!IsShown()) return;
  detection_started_ = true;
  // Unbound at once, so later idle events cost nothing.
  Unbind(wxEVT_IDLE, &TrevantoFrame::OnIdle, this);
  // Nothing is started when no left pane is registered.
  if (LeftPane* pane = wxGetApp().left_pane_) pane->TQDetectDevice();
}

void TrevantoFrame::OnCheckForUpdate(wxCommandEvent& event) {
  const wxString alias = TQAppPath::GetWholeProductAlias();
  const wxString remote = event.GetString();
  // An empty string in the event is taken as no answer from the update check.
  if (remote.empty()) {
    wxMessageBox("Update failed!Please check if the network is available.", alias,
                 wxOK | wxCENTRE, NULL);
    return;
  }
  const wxString installed = ProductInfo::GetVersion();
  // Only a negative comparison offers the download. An installed version equal to or above the
  // remote one gets the latest-version message below.
  if (ProductInfo::CompareVersion(installed, remote) < 0) {
    wxMessageDialog question(this,
                             "A new version of " + alias + "(" + remote +
                                 ") is available. Click Yes to open download page.",
                             alias, wxYES_NO | wxCENTRE);
    if (question.ShowModal() == wxID_YES) {
      // The URL file is read at the time of the click, not when the frame was built.
      DomainOption links(TQAppPath::GetUrlFilePath());
      Launcher::LaunchBrowser("download page", links.download_url_, 0);
    }
    return;
  }
  wxMessageBox("This version of " + alias + "(" + installed + ") is the latest version.",
               alias, wxOK | wxCENTRE, NULL);
}

wxEvtHandler* TrevantoFrame::HandshakeTarget(Handshake::Target target) {
  TrevantoApp& app = wxGetApp();
  switch (target) {
    case Handshake::TARGET_TOOL_BAR:
      return app.tool_bar_;
    case Handshake::TARGET_LEFT_PANE:
      return app.left_pane_;
  }
  // Any target the switch does not list gets NULL.
  return NULL;
}
