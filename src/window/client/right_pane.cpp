/*
 * Builds the client area's three pages into one vertical sizer, each hidden at first and recorded
 * in the application's registry, and switches among them. TQShowView hides all three, then shows
 * the one its RightPaneViewId names; values 3 to 7 show the content page and pass the sub-view on
 * to it. TQIsShown answers from the sizer's own shown state, and for a sub-view it also asks the
 * content page.
 */
#include "window/client/right_pane.h"

#include <wx/sizer.h>

#include "app/trevanto_app.h"
#include "window/base/image_util.h"
#include "window/client/device_content_view.h"
#include "window/client/device_info_view.h"
#include "window/client/no_device_view.h"

namespace {
const char kPageBackground[] = "image/client/client_bg.png";

// Called once per page: each page constructor below receives the result of its own call.
wxBitmap* PageBackground() {
  return ImageUtil::GetBitmapResourceP(kPageBackground, wxBITMAP_TYPE_PNG);
}
}  // namespace

wxBEGIN_EVENT_TABLE(RightPane, wxPanel)
wxEND_EVENT_TABLE()

RightPane::RightPane(wxBitmap* background, wxWindow* parent, wxWindowID id,
                     const wxPoint& pos, const wxSize& size)
    : no_device_page_(NULL),
      device_info_page_(NULL),
      device_content_page_(NULL),
      background_(background) {
  wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE);
  if (background_) SetBackgroundBitmap(*background_);

  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  TrevantoApp& app = wxGetApp();

  no_device_page_ = new NoDeviceView(PageBackground(), this, wxID_ANY);
  // Proportion 1 with wxEXPAND makes whichever page is shown fill the pane's height, with 2 pixels
  // kept free at its right.
  sizer->Add(no_device_page_, 1, wxEXPAND | wxRIGHT, 2);
  sizer->Hide(no_device_page_);
  app.no_device_view_ = no_device_page_;

  device_info_page_ = new DeviceInfoView(PageBackground(), this, wxID_ANY);
  sizer->Add(device_info_page_, 1, wxEXPAND | wxRIGHT, 2);
  sizer->Hide(device_info_page_);
  app.device_info_view_ = device_info_page_;

  device_content_page_ = new DeviceContentView(PageBackground(), this, wxID_ANY);
  sizer->Add(device_content_page_, 1, wxEXPAND | wxRIGHT, 2);
  sizer->Hide(device_content_page_);
  app.device_content_view_ = device_content_page_;

  sizer->AddSpacer(5);
}

RightPane::~RightPane() {
  delete background_;
  background_ = NULL;
}

void RightPane::TQShowView(int view) {
  wxSizer* sizer = GetSizer();
  sizer->Hide(device_content_page_);
  sizer->Hide(device_info_page_);
  sizer->Hide(no_device_page_);
  // The cast turns a negative value into a huge one, so -1 (4294967295 with a 32-bit unsigned int)
  // returns here just as 8 does, with every page hidden.
  if (static_cast<unsigned int>(view) > VIEW_PHOTO_LIST) return;
  switch (view) {
    case VIEW_NO_DEVICE:
      sizer->Show(no_device_page_);
      sizer->Layout();
      break;
    case VIEW_DEVICE_INFO:
      sizer->Show(device_info_page_);
      sizer->Layout();
      break;
    case VIEW_DEVICE_CONTENT:
      // The content page keeps the sub-view it shows already.
      sizer->Show(device_content_page_);
      sizer->Layout();
      break;
    default:
      sizer->Show(device_content_page_);
      sizer->Layout();
      // The sub-view is the value less VIEW_PUBLIC: VIEW_PHOTO_ICON, 6, asks the content page for
      // sub-view 3.
      device_content_page_->TQShowView(view - VIEW_PUBLIC);
      break;
  }
}

bool RightPane::TQIsShown(int view) {
  wxSizer* sizer = GetSizer();
  switch (view) {
    case VIEW_NO_DEVICE: return sizer->IsShown(no_device_page_);
    case VIEW_DEVICE_INFO: return sizer->IsShown(device_info_page_);
    case VIEW_DEVICE_CONTENT: return sizer->IsShown(device_content_page_);
    case VIEW_PUBLIC:
    case VIEW_CAMERA_ROLL_ICON:
    case VIEW_CAMERA_ROLL_LIST:
    case VIEW_PHOTO_ICON:
    case VIEW_PHOTO_LIST:
      return sizer->IsShown(device_content_page_) &&
             device_content_page_->TQIsShown(view - VIEW_PUBLIC);
    default: return false;
  }
}
