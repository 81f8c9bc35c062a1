#include "window/dialog/about_dialog.h"

#include <algorithm>

#include <wx/font.h>
#include <wx/hyperlink.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "core/domain_option.h"
#include "core/product_info.h"
#include "core/tq_app_path.h"
#include "platform/desktop/native_tool_tip.h"
#include "window/launch/launcher.h"

wxBEGIN_EVENT_TABLE(AboutDialog, TQFixedDialogBase)
wxEND_EVENT_TABLE()

namespace {
const int kVersionLineY = 160;
const int kSupportLinkY = 220;
const char kSupportLinkLabel[] = "Product Support Page";

// The link opens its page through the program's browser launcher, the one
// every web page of the program goes through.
void OpenLink(wxHyperlinkEvent& event) {
  Launcher::LaunchBrowser(kSupportLinkLabel, event.GetURL(), 0);
}

// GTK keeps sizing a control for the font it was made with, so a bolder font
// set afterwards would clip or wrap its text: the control grows by what the
// new font adds to the text.
void SetFontAndGrow(wxWindow* control, const wxString& text, const wxFont& font) {
  const wxSize before = control->GetTextExtent(text);
  control->SetFont(font);
  const wxSize after = control->GetTextExtent(text);
  control->SetSize(control->GetSize() + wxSize(std::max(0, after.x - before.x),
                                               std::max(0, after.y - before.y)));
}
}  // namespace

AboutDialog::AboutDialog(wxBitmap* background, wxBitmap* closeNormal,
                         wxBitmap* closeHover, wxBitmap* closePressed,
                         wxWindow* parent, int id, const wxString& title)
    : TQFixedDialogBase(background, closeNormal, closeHover, closePressed,
                        parent, id, title, wxDefaultPosition, NULL, NULL, 25,
                        true, 12.0, wxSize(10, 5), wxSize(10, 6)) {
  // No picture, no window: there is nothing to put the lines on.
  if (panel_ == NULL) return;
  const wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
  const int width = GetSize().x;

  const wxString label =
      ProductInfo::GetProductAlias() + " " + ProductInfo::GetVersion();
  wxStaticText* version =
      new wxStaticText(panel_, wxID_ANY, label, wxDefaultPosition,
                       wxDefaultSize, 0, "staticText");
  SetFontAndGrow(version, label, bold);
  version->Move(CentredX(width, version->GetSize().x), kVersionLineY);

  DomainOption links(TQAppPath::GetUrlFilePath());
  wxHyperlinkCtrl* link = new wxHyperlinkCtrl(
      panel_, wxID_ANY, kSupportLinkLabel, links.support_url_,
      wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE, "hyperlink");
  // The control takes its label for an empty URL; the link keeps the URL
  // file's value, empty or not.
  link->SetURL(links.support_url_);
  // The link's own tip shows its address: without one, it would be an
  // empty box. The click still says that the page has no address.
  if (links.support_url_.empty()) NativeToolTip::Remove(link);
  SetFontAndGrow(link, kSupportLinkLabel, bold);
  link->Bind(wxEVT_HYPERLINK, &OpenLink);
  // Measured in the dialog's own regular font, so the bold link sits a few
  // pixels right of the exact centre.
  link->Move(CentredX(width, GetTextExtent(kSupportLinkLabel).x), kSupportLinkY);
}

AboutDialog::~AboutDialog() {}

int AboutDialog::CentredX(int outer, int inner) { return (outer - inner) / 2; }
