#include "window/tool/export_run.h"

#include <wx/progdlg.h>
#include <wx/thread.h>

#include "app/trevanto_app.h"
#include "core/app_data.h"
#include "core/device/do_export_device_file.h"
#include "core/device/export_news.h"
#include "core/option_data.h"
#include "core/workers.h"
#include "platform/desktop/desktop_window.h"

constexpr std::chrono::milliseconds ExportRun::kProgressFrame;

ExportRun::ExportRun()
    : stop_pending_(false), start_fault_(START_NORMALLY), progress_frame_(kProgressFrame) {}

wxProgressDialog* ExportRun::NewDialog(wxWindow* parent) {
  wxProgressDialog* dialog =
      new wxProgressDialog("Export", wxString(' ', 80) + "\n", 10000, parent,
                           wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_SMOOTH);
  dialog->SetSize(wxSize(500, -1));
  dialog->Centre(wxBOTH);
  // The window manager adds its frame once the dialog is up, which makes it
  // larger than it was centred as: centre it on the main frame again then.
  // Nothing else changes its size during the run.
  dialog->Bind(wxEVT_SIZE, [dialog](wxSizeEvent& event) {
    dialog->Centre(wxBOTH);
    event.Skip();
  });
  return dialog;
}

void ExportRun::Begin(wxProgressDialog* dialog) {
  wxGetApp().progress_dialog_ = dialog;
  OptionData::data_.apply_to_all_rule = COPY_RULE_ASK_ME;
  Workers::ClearExportStop();
  stop_pending_ = false;
  ExportNews::Clear();
}

bool ExportRun::Start(ExportCatalogInfo* request) {
  DoExportDeviceFile* thread = new DoExportDeviceFile(request);
  thread->SetProgressInterval(progress_frame_);
  const wxThreadError created =
      start_fault_ == FAIL_CREATE ? wxTHREAD_NO_RESOURCE : thread->Create();
  if (created != wxTHREAD_NO_ERROR) {
    // The thread object owns the request now.
    delete thread;
    return false;
  }
  const wxThreadError ran = start_fault_ == FAIL_RUN ? wxTHREAD_MISC_ERROR : thread->Run();
  if (ran != wxTHREAD_NO_ERROR) {
    // Created but never run: Delete() lets it end without running its
    // body, and it deletes itself with the request.
    thread->Delete();
    return false;
  }
  return true;
}

void ExportRun::SetStartFault(StartFault fault) { start_fault_ = fault; }

void ExportRun::SetProgressFrame(std::chrono::milliseconds frame) { progress_frame_ = frame; }

wxProgressDialog* ExportRun::Dialog() const { return wxGetApp().progress_dialog_; }

void ExportRun::EndDialog() {
  wxProgressDialog*& dialog = wxGetApp().progress_dialog_;
  if (dialog == NULL) return;
  dialog->Destroy();
  dialog = NULL;
}

void ExportRun::Forget() { wxGetApp().progress_dialog_ = NULL; }

bool ExportRun::TakeFirstText(wxProgressDialog* dialog) {
  if (first_text_shown_ == dialog) return false;
  first_text_shown_ = dialog;
  return true;
}

void ExportRun::Close() {
  if (!Workers::RequestExportStop()) stop_pending_ = true;
  EndDialog();
}

bool ExportRun::StopAsked() {
  if (stop_pending_) AppData::stop_export_device_file_ = true;
  return AppData::stop_export_device_file_;
}

bool ExportRun::Stopped() {
  if (StopAsked()) return true;
  wxProgressDialog* dialog = Dialog();
  if (dialog == NULL || !dialog->WasCancelled()) return false;
  AppData::stop_export_device_file_ = true;
  EndDialog();
  return true;
}

wxProgressDialog* ExportRun::Progress() { return Stopped() ? NULL : Dialog(); }

bool ExportRun::End() {
  const bool stopped = Stopped();
  wxProgressDialog* dialog = Dialog();
  // The last text and the bar's end are painted before the dialog goes.
  if (!stopped && dialog != NULL) DesktopWindow::PaintNow(dialog);
  EndDialog();
  return !stopped;
}
