#include "window/tool/tool_bar.h"

#include <wx/bitmap.h>
#include <wx/utils.h>

#include "app/trevanto_app.h"
#include "core/domain_option.h"
#include "core/option_data.h"
#include "core/tq_app_path.h"
#include "window/base/image_util.h"
#include "window/client/trevanto_frame.h"
#include "window/launch/launcher.h"
#include "window/dialog/about_dialog.h"
#include "window/dialog/option_dialog.h"

// Web, folder, update, options and about commands.
void ToolBar::OnMenuOpenDefaultFolder(wxCommandEvent& event) {
  // The eleven ids follow the record's folder order, music first.
  static_assert(ID_MENU_OPEN_PHOTO_FOLDER - ID_MENU_OPEN_MUSIC_FOLDER + 1 ==
                    OptionData::kFolderCount,
                "one menu id per folder");
  const int index = event.GetId() - ID_MENU_OPEN_MUSIC_FOLDER;
  if (index < 0 || index >= OptionData::kFolderCount) return;
  // The native path as the option holds it; the folder is neither tested
  // nor made here. An empty one the launcher tells as not set.
  Launcher::LaunchFolder(OptionData::data_.*OptionData::Folder(index));
}

void ToolBar::OnMenuQuit(wxCommandEvent& event) {
  // An ordinary close request; the frame's close handler ends the program.
  if (wxGetApp().trevanto_frame_ != NULL) wxGetApp().trevanto_frame_->Close(false);
}

void ToolBar::OnMenuOption(wxCommandEvent& event) {
  OptionDialog dialog(wxGetApp().trevanto_frame_, -1, "Option", wxDefaultPosition,
                      wxDefaultSize);
  dialog.Centre(wxBOTH);
  dialog.ShowModal();
}

void ToolBar::OnMenuGotoOnLine(wxCommandEvent& event) {
  // Read afresh each time: the links are the install's, not the session's.
  DomainOption links(TQAppPath::GetUrlFilePath());
  wxString link;
  wxString page;
  switch (event.GetId()) {
    case ID_MENU_HELP: link = links.help_url_; page = "Help page"; break;
    case ID_MENU_PURCHASE: link = links.purchase_url_; page = "Purchase page"; break;
    case ID_MENU_SUPPORT_CENTER: link = links.support_url_; page = "Support Center page"; break;
    default: break;
  }
  Launcher::LaunchBrowser(page, link, 0);
}

void ToolBar::OnCheckForUpdate(wxCommandEvent& event) {
  // Blocks this thread for the fetch, at most the update time-out; the
  // frame shows the answer once this handler has returned. Meanwhile the
  // window takes no input: the busy pointer says so until the fetch ends.
  wxBusyCursor busy;
  DomainOption links(TQAppPath::GetUrlFilePath());
  links.StartCheckVersionNoForUpdate(wxGetApp().trevanto_frame_);
}

namespace {
// Holds back the application's queued events for its lifetime.
class PendingEventsSuspension {
 public:
  PendingEventsSuspension() { wxTheApp->SuspendProcessingOfPendingEvents(); }
  ~PendingEventsSuspension() { wxTheApp->ResumeProcessingOfPendingEvents(); }
};
}  // namespace

void ToolBar::OnMenuAbout(wxCommandEvent& event) {
  wxBitmap* pressed = ImageUtil::GetBitmapResourceP("image/title/close_pressed.png",
                                                    wxBITMAP_TYPE_PNG);
  wxBitmap* hover = ImageUtil::GetBitmapResourceP("image/title/close_hover.png",
                                                  wxBITMAP_TYPE_PNG);
  wxBitmap* normal = ImageUtil::GetBitmapResourceP("image/title/close_normal.png",
                                                   wxBITMAP_TYPE_PNG);
  wxBitmap* background = ImageUtil::GetBitmapResourceP(
      "image/dialog/about/about_bg.png", wxBITMAP_TYPE_PNG);
  AboutDialog dialog(background, normal, hover, pressed, wxGetApp().trevanto_frame_,
                     -1, "About");
  // Without its picture the dialog made no window: nothing to show.
  if (dialog.GetHandle() == NULL) return;
  dialog.Centre(wxBOTH);
  // Thumbnails and a queued update answer wait until the box is closed.
  PendingEventsSuspension suspended;
  dialog.ShowModal();
}
