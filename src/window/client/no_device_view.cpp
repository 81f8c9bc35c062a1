/*
 * Builds the help panel shown while no device is recognised: a title, a not-connected picture and
 * the translated help text down the left edge, and a cable picture pushed to the bottom right, all
 * over an optional background bitmap that the panel owns and deletes.
 */
#include "window/client/no_device_view.h"

#include <wx/font.h>
#include <wx/generic/statbmpg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "window/base/image_util.h"

const char NoDeviceView::kHelpText[] =
    "No device detected! Please try to fix it as below:\n\n"
    " 1. Please install iTunes!\n"
    " 2. Please make sure the device is connected to your computer!\n"
    " 3. Please restart the program to try again!\n";

NoDeviceView::NoDeviceView(wxBitmap* background, wxWindow* parent,
                           wxWindowID id, const wxPoint& pos,
                           const wxSize& size)
    : background_(background) {
  // The base is default-constructed, so the window is created here, before the background bitmap
  // and the children that need it.
  wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE);
  if (background_) SetBackgroundBitmap(*background_);

  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);

  sizer->AddSpacer(40);
  wxStaticText* title = new wxStaticText(this, wxID_ANY, "Getting Started",
                                         wxDefaultPosition, wxDefaultSize, 0);
  title->SetFont(wxFont(30, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL,
                        wxFONTWEIGHT_BOLD, false, ""));
  sizer->Add(title, 0, wxEXPAND | wxLEFT, 40);

  sizer->AddSpacer(20);
  wxGenericStaticBitmap* not_connected = new wxGenericStaticBitmap(
      this, wxID_ANY,
      ImageUtil::GetBitmapResource("image/client/getting-started/not_connect.png",
                                   wxBITMAP_TYPE_PNG),
      wxDefaultPosition, wxDefaultSize, 0);
  sizer->Add(not_connected, 0, wxEXPAND | wxLEFT, 40);

  sizer->AddSpacer(20);
  // The program's only own text that is looked up in the catalogs.
  wxStaticText* help = new wxStaticText(this, wxID_ANY, wxGetTranslation(kHelpText),
                                        wxDefaultPosition, wxDefaultSize, 0);
  help->SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL,
                       wxFONTWEIGHT_NORMAL, false, ""));
  sizer->Add(help, 0, wxEXPAND | wxLEFT, 40);

  // The stretch spacer takes all spare height, so the cable picture sits at the bottom whatever
  // the panel's size.
  sizer->AddStretchSpacer(1);
  wxGenericStaticBitmap* cable = new wxGenericStaticBitmap(
      this, wxID_ANY,
      ImageUtil::GetBitmapResource("image/client/getting-started/cable.png",
                                   wxBITMAP_TYPE_PNG),
      wxDefaultPosition, wxDefaultSize, 0);
  sizer->Add(cable, 0, wxALIGN_RIGHT | wxRIGHT, 25);
}

NoDeviceView::~NoDeviceView() {
  // Deleting NULL, when no background was given, does nothing.
  delete background_;
  background_ = NULL;
}
