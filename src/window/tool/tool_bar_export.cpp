#include "window/tool/tool_bar.h"

#include <glib.h>

#include <algorithm>
#include <iterator>

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "app/trevanto_app.h"
#include "core/app_data.h"
#include "core/catalog_id.h"
#include "core/device/device_use.h"
#include "core/device/export_news.h"
#include "core/device/export_outcome.h"
#include "core/device/file_exist_data.h"
#include "core/device/plist_reader.h"
#include "core/event_payload.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "platform/desktop/chooser_placement.h"
#include "platform/desktop/desktop_window.h"
#include "window/client/device_content_view.h"
#include "window/client/list_view_data.h"
#include "window/client/right_pane.h"
#include "window/client/trevanto_frame.h"
#include "window/launch/launcher.h"
#include "window/dialog/file_exist_dialog.h"
#include "window/tool/progress_line.h"

// Export requests and export start.
void ToolBar::OnExportButtonClicked(wxCommandEvent& event) {
  TrevantoApp& app = wxGetApp();
  if (app.right_pane_ == NULL || !app.right_pane_->TQIsShown(VIEW_DEVICE_CONTENT)) {
    // Away from the content page the button exports all Music.
    const DeviceRecord* record = SelectedRecord();
    if (record == NULL || record->music_list == NULL) return;
    ExportCatalogInfo* request = new ExportCatalogInfo;
    request->catalog_id_ = CATALOG_MUSIC;
    GetExportList(request->items_, record->music_list);
    HandOver(request);
    return;
  }
  if (ExportCatalogInfo* request = RequestFromShownView(true)) HandOver(request);
}

void ToolBar::OnMenuExportCatalog(wxCommandEvent& event) {
  struct Source {
    int id;
    plist_t DeviceRecord::*tree;  // NULL: the group of the event's menu item
    void (ToolBar::*builder)(ExportItemList&, void*);
  };
  static const Source kSources[] = {
      {ID_MENU_EXPORT_MUSIC, &DeviceRecord::music_list, &ToolBar::GetExportList},
      {ID_MENU_EXPORT_MOVIE, &DeviceRecord::movie_list, &ToolBar::GetExportList},
      {ID_MENU_EXPORT_TV_SHOW, &DeviceRecord::tv_show_list, &ToolBar::GetExportList},
      {ID_MENU_EXPORT_PODCAST, &DeviceRecord::podcast_list, &ToolBar::GetExportList},
      {ID_MENU_EXPORT_AUDIOBOOK, &DeviceRecord::audiobook_list,
       &ToolBar::GetExportList},
      {ID_MENU_EXPORT_BOOK, &DeviceRecord::book_list, &ToolBar::GetBookExportList},
      {ID_MENU_EXPORT_SUB_BOOK, NULL, &ToolBar::GetSubBookExportList},
      {ID_MENU_EXPORT_RINGTONE, &DeviceRecord::ringtone_list,
       &ToolBar::GetExportList},
      {ID_MENU_EXPORT_PLAYLIST, &DeviceRecord::playlist_list,
       &ToolBar::GetPlaylistExportList},
      {ID_MENU_EXPORT_SUB_PLAYLIST, NULL, &ToolBar::GetSubPlaylistExportList},
      {ID_MENU_EXPORT_VOICE_MEMO, &DeviceRecord::voice_memo_list,
       &ToolBar::GetExportList},
      {ID_MENU_EXPORT_CAMERA_ROLL, &DeviceRecord::camera_roll_list,
       &ToolBar::GetPictureExportList},
      {ID_MENU_EXPORT_PHOTO, &DeviceRecord::photo_list,
       &ToolBar::GetPictureExportList},
  };
  const Source* source = NULL;
  for (const Source& candidate : kSources)
    if (candidate.id == event.GetId()) source = &candidate;
  if (source == NULL) return;

  plist_t tree = NULL;
  if (source->tree == NULL) {
    MenuItemData* data = dynamic_cast<MenuItemData*>(event.GetEventUserData());
    if (data != NULL) tree = data->plist_;
  } else if (const DeviceRecord* record = SelectedRecord()) {
    // Read without the table's lock: a scan disables these commands.
    tree = record->*(source->tree);
  }
  ExportCatalogInfo* request = new ExportCatalogInfo;
  request->catalog_id_ = event.GetId() - ID_FILE_MENU_BUTTON;
  if (tree != NULL) (this->*(source->builder))(request->items_, tree);
  HandOver(request);
}

void ToolBar::OnMenuExportChecked(wxCommandEvent& event) {
  if (ExportCatalogInfo* request = RequestFromShownView(false)) HandOver(request);
}

ExportCatalogInfo* ToolBar::RequestFromShownView(bool fall_back) {
  const ContentSubView shown = ShownSubView();
  ExportCatalogInfo* request = NULL;
  switch (shown.id) {
    case CONTENT_VIEW_PUBLIC: {
      wxDataViewListCtrl* list = shown.list;
      if (list == NULL) return NULL;
      request = new ExportCatalogInfo;
      // Every row of the list has the catalog id of its first row.
      if (list->GetItemCount() > 0) {
        const PublicListViewData* first = reinterpret_cast<PublicListViewData*>(
            list->GetItemData(list->RowToItem(0)));
        if (first != NULL) request->catalog_id_ = first->catalog_id_;
      }
      GetExportListFromPublicCheckedItem(request->items_, list);
      if (fall_back && request->items_.GetCount() == 0)
        GetExportListFromPublicItem(request->items_, list);
      break;
    }
    case CONTENT_VIEW_CAMERA_ROLL_ICON:
    case CONTENT_VIEW_PHOTO_ICON: {
      wxListView* view = shown.icons;
      if (view == NULL) return NULL;
      request = new ExportCatalogInfo;
      request->catalog_id_ =
          shown.id == CONTENT_VIEW_PHOTO_ICON ? CATALOG_PHOTO : CATALOG_CAMERA_ROLL;
      GetExportListFromPictureSelectedItem(request->items_, view);
      if (fall_back && request->items_.GetCount() == 0)
        GetExportListFromPictureItem(request->items_, view);
      break;
    }
    case CONTENT_VIEW_CAMERA_ROLL_LIST:
    case CONTENT_VIEW_PHOTO_LIST: {
      wxDataViewListCtrl* list = shown.list;
      if (list == NULL) return NULL;
      request = new ExportCatalogInfo;
      request->catalog_id_ =
          shown.id == CONTENT_VIEW_PHOTO_LIST ? CATALOG_PHOTO : CATALOG_CAMERA_ROLL;
      GetExportListFromPictureCheckedItem(request->items_, list);
      if (fall_back && request->items_.GetCount() == 0)
        GetExportListFromPictureItem(request->items_, list);
      break;
    }
    default:
      return NULL;
  }
  return request;
}

namespace {

// The progress dialog's one part of that class: its own text (the message
// it opened with), the line that stands in for that text from the run's
// first text on, its bar (its only gauge).
template <class Part>
Part* ProgressDialogPart(wxProgressDialog* dialog) {
  for (wxWindow* child : dialog->GetChildren())
    if (Part* part = dynamic_cast<Part*>(child)) return part;
  return NULL;
}

// Upper bounds of the widths of plain-ASCII texts on one line, so that a
// text that surely fits is not measured: measuring a text costs more than
// all the rest of a handshake's answer, and nearly every text fits. Each
// letter is measured once, alone; a text is at most the sum of its letters
// and a pixel each for rounding and kerning. GUI thread only.
class AsciiWidths {
 public:
  bool SurelyFits(wxWindow* line, const wxString& text, int room) {
    if (line != line_) {
      line_ = line;
      std::fill(std::begin(widths_), std::end(widths_), 0);
    }
    int bound = 0;
    for (wxUniChar c : text) {
      const wxUniChar::value_type code = c.GetValue();
      if (code < ' ' || code > '~') return false;
      int& width = widths_[code];
      if (width == 0) width = line->GetTextExtent(wxString(c)).x + 1;
      bound += width;
      if (bound > room) return false;
    }
    return true;
  }

 private:
  wxWeakRef<wxWindow> line_;
  int widths_['~' + 1] = {};
};

// `text` as `line` can show it whole. The dialog fits itself to a message
// wider than the last one, and so shrinks or grows under the pointer; so the
// line keeps the room it opened with, and a longer message is cut at its
// measured width, with an ellipsis.
wxString FitProgressMessage(wxWindow* line, const wxString& text) {
  wxString line_text(text);
  // A device title may hold line breaks; the line has room for one line.
  for (wxUniCharRef c : line_text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  const int room = line->GetMinSize().x;
  // Measured as the line lays its text out; a drawing context, which costs
  // more than the measure, only when the text must be cut.
  static AsciiWidths widths;
  if (room > 0 && !widths.SurelyFits(line, line_text, room) &&
      line->GetTextExtent(line_text).x > room) {
    wxClientDC dc(line);
    dc.SetFont(line->GetFont());
    line_text = wxControl::Ellipsize(line_text, dc, wxELLIPSIZE_END, room,
                                     wxELLIPSIZE_FLAGS_NONE);
  }
  // Titles come from the device: an "&" is text, not a mnemonic.
  return wxControl::EscapeMnemonics(line_text);
}

// The line of the run's texts, put in place at its first: where the
// dialog's own text opened, as high, with the room up to the dialog's
// margin, in the theme's font. It stands in for that text, which would ask
// for the whole dialog to be laid out again at each new text. NULL when the
// dialog has no text in its sizer.
ProgressLine* KeepProgressLine(wxProgressDialog* dialog) {
  wxStaticText* label = ProgressDialogPart<wxStaticText>(dialog);
  wxSizerItem* item = label && dialog->GetSizer() ? dialog->GetSizer()->GetItem(label) : NULL;
  if (item == NULL) return NULL;
  const int room = dialog->GetClientSize().x - 2 * item->GetBorder();
  const wxSize size = label->GetSize();
  ProgressLine* line =
      ProgressLine::StandIn(label, wxSize(std::max(room, size.x), size.y));
  if (line != NULL) line->SetMinSize(wxSize(room, size.y));
  return line;
}

}  // namespace

void ToolBar::TQExportDeviceFileByCatalog(ExportCatalogInfo* request) {
  if (request == NULL) return;
  TrevantoApp& app = wxGetApp();
  // A run whose progress dialog was closed in the middle of a copy ends at
  // its next handshake; until it has, no second one starts beside it.
  if (DeviceUse::Users() > 0) {
    delete request;
    wxMessageBox("The export could not be started.", wxEmptyString, wxOK | wxICON_ERROR,
                 app.trevanto_frame_);
    return;
  }
  wxString folder = OptionFolder(request->catalog_id_);

  if (OptionData::data_.select_folder) {
    wxDirDialog chooser(app.trevanto_frame_, "Select export folder", folder, 0,
                        wxDefaultPosition, wxDefaultSize);
    chooser.Centre(wxBOTH);
    // On the screen whatever the toolkit's own size for it.
    ChooserPlacement::FitOnDisplay(&chooser, app.trevanto_frame_);
    if (chooser.ShowModal() != wxID_OK) {
      delete request;
      return;
    }
    // A native path as it is: a backslash is an ordinary file-name character here.
    folder = chooser.GetPath();
  }

  wxProgressDialog* dialog = ExportRun::NewDialog(app.trevanto_frame_);
  dialog->Bind(wxEVT_CLOSE_WINDOW, &ToolBar::OnProgressDialogClose, this);
  dialog->Show(true);
  export_run_.Begin(dialog);
  // What the thread keeps between its round trips is shown once a frame.
  export_news_.Start(ExportRun::kProgressFrame.count());

  // The thread makes one folder level per item only: an option folder
  // removed since start-up would otherwise drop every item while the run
  // still ends as finished.
  // Through GLib, as the other folders are made: a failure is silent here
  // (the toolkit would report it in a box) and the run drops the items.
  if (!folder.empty() && !wxDirExists(folder))
    g_mkdir_with_parents(folder.utf8_str(), 0777);
  request->export_folder_ = folder;
  StartExport(request);
}

namespace {

// The name a picture is exported under: its file name without the last
// extension; a name whose only dot leads it stays whole.
wxString PictureDisplayName(const wxString& path) {
  wxString name(path);
  name.Replace("\\", "/");
  name = name.AfterLast('/');
  const int dot = name.Find('.', true);
  if (dot != wxNOT_FOUND && dot > 0) name = name.Left(dot);
  return name;
}

// Appends one item per element of the "item" array of `dict`.
void AppendItems(ExportItemList& list, plist_t dict, const wxString& group,
                 bool picture) {
  const uint32_t count = PlistReader::GetItemCount(dict);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t entry = PlistReader::GetItem(dict, i);
    ExportItemInfo* item = new ExportItemInfo;
    item->path_ = PlistReader::GetString(entry, "path");
    item->group_name_ = group;
    item->title_ = picture ? PictureDisplayName(item->path_)
                           : PlistReader::GetString(entry, "title");
    list.Add(item);
  }
}

// Every group of a group list, in array order; `name_key` names the group.
void AppendGroups(ExportItemList& list, plist_t groups, const char* name_key) {
  const uint32_t count = PlistReader::GetArraySize(groups);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t group = PlistReader::GetArrayElement(groups, i);
    AppendItems(list, group, PlistReader::GetString(group, name_key), false);
  }
}

}  // namespace

void ToolBar::GetExportList(ExportItemList& list, void* plist) {
  AppendItems(list, static_cast<plist_t>(plist), wxEmptyString, false);
}

void ToolBar::GetPictureExportList(ExportItemList& list, void* plist) {
  AppendItems(list, static_cast<plist_t>(plist), wxEmptyString, true);
}

void ToolBar::GetBookExportList(ExportItemList& list, void* plist) {
  AppendGroups(list, static_cast<plist_t>(plist), "catalog");
}

void ToolBar::GetSubBookExportList(ExportItemList& list, void* plist) {
  plist_t group = static_cast<plist_t>(plist);
  AppendItems(list, group, PlistReader::GetString(group, "catalog"), false);
}

void ToolBar::GetPlaylistExportList(ExportItemList& list, void* plist) {
  AppendGroups(list, static_cast<plist_t>(plist), "name");
}

void ToolBar::GetSubPlaylistExportList(ExportItemList& list, void* plist) {
  plist_t group = static_cast<plist_t>(plist);
  AppendItems(list, group, PlistReader::GetString(group, "name"), false);
}

namespace {

// Rows of a list whose column 0 is the check mark: all, or the checked ones.
template <typename Record, typename Fill>
void AppendRows(ExportItemList& list, wxDataViewListCtrl* view, bool checked_only,
                Fill fill) {
  if (view == NULL) return;
  const int rows = view->GetItemCount();
  for (int row = 0; row < rows; ++row) {
    if (checked_only && !view->GetToggleValue(row, 0)) continue;
    const Record* record =
        reinterpret_cast<Record*>(view->GetItemData(view->RowToItem(row)));
    ExportItemInfo* item = new ExportItemInfo;
    if (record != NULL) fill(*record, item);
    // The title as the list shows it.
    item->title_ = view->GetTextValue(row, 2);
    list.Add(item);
  }
}

void AppendIcons(ExportItemList& list, wxListView* view, bool selected_only) {
  if (view == NULL) return;
  const int count = view->GetItemCount();
  for (int i = 0; i < count; ++i) {
    if (selected_only && !view->GetItemState(i, wxLIST_STATE_SELECTED)) continue;
    const PictureIconViewData* record =
        reinterpret_cast<PictureIconViewData*>(view->GetItemData(i));
    ExportItemInfo* item = new ExportItemInfo;
    if (record != NULL) {
      item->path_ = record->path_;
      item->title_ = record->display_name_;
    }
    list.Add(item);
  }
}

void FillPublic(const PublicListViewData& record, ExportItemInfo* item) {
  item->path_ = record.path_;
  item->group_name_ = record.group_name_;
}

void FillPicture(const PictureListViewData& record, ExportItemInfo* item) {
  item->path_ = record.path_;
}

}  // namespace

void ToolBar::GetExportListFromPublicItem(ExportItemList& list,
                                          wxDataViewListCtrl* view) {
  AppendRows<PublicListViewData>(list, view, false, FillPublic);
}

void ToolBar::GetExportListFromPublicCheckedItem(ExportItemList& list,
                                                 wxDataViewListCtrl* view) {
  AppendRows<PublicListViewData>(list, view, true, FillPublic);
}

void ToolBar::GetExportListFromPictureItem(ExportItemList& list,
                                           wxDataViewListCtrl* view) {
  AppendRows<PictureListViewData>(list, view, false, FillPicture);
}

void ToolBar::GetExportListFromPictureCheckedItem(ExportItemList& list,
                                                  wxDataViewListCtrl* view) {
  AppendRows<PictureListViewData>(list, view, true, FillPicture);
}

void ToolBar::GetExportListFromPictureItem(ExportItemList& list, wxListView* view) {
  AppendIcons(list, view, false);
}

void ToolBar::GetExportListFromPictureSelectedItem(ExportItemList& list,
                                                   wxListView* view) {
  AppendIcons(list, view, true);
}

wxString ToolBar::OptionFolder(int catalog_id) {
  const OptionConfig& options = OptionData::data_;
  switch (catalog_id) {
    case CATALOG_MUSIC: return options.music_path;
    case CATALOG_MOVIE: return options.movie_path;
    case CATALOG_TV_SHOW: return options.tv_show_path;
    case CATALOG_PODCAST: return options.podcast_path;
    case CATALOG_AUDIOBOOK: return options.audiobook_path;
    case CATALOG_BOOK:
    case CATALOG_SUB_BOOK: return options.book_path;
    case CATALOG_RINGTONE: return options.ringtone_path;
    case CATALOG_PLAYLIST:
    case CATALOG_SUB_PLAYLIST: return options.playlist_path;
    case CATALOG_VOICE_MEMO: return options.voice_memo_path;
    case CATALOG_CAMERA_ROLL: return options.camera_roll_path;
    case CATALOG_PHOTO: return options.photo_path;
    default: return wxEmptyString;
  }
}

const DeviceRecord* ToolBar::SelectedRecord() {
  const CurrentDeviceList& devices = AppData::current_device_list_;
  if (devices.current < 0 || devices.current >= CurrentDeviceList::kMaxRecords)
    return NULL;
  return &devices.records[devices.current];
}

void ToolBar::HandOver(ExportCatalogInfo* request) {
  if (request->items_.GetCount() == 0) {
    delete request;
    return;
  }
  TQExportDeviceFileByCatalog(request);
}

// Export progress and completion. Each thread-event handler answers the
// export thread's handshake on every path out of it.
namespace {

// Answers a progress handshake before the dialog shows anything of it, so
// that the export thread goes on at once: its copy then runs beside the
// dialog's work, and the toolkit paints the line and the bar with its next
// frame rather than at every handshake. The dialog to show the news in, or
// NULL when the run has stopped.
wxProgressDialog* AnswerProgress(const wxThreadEvent& event, ExportRun& run) {
  HandshakeReply reply(event);
  return run.Progress();
}

}  // namespace

void ToolBar::StartExport(ExportCatalogInfo* request) {
  if (export_run_.Start(request)) return;
  // Nothing runs that could ever close the progress dialog.
  export_run_.EndDialog();
  wxMessageBox("The export could not be started.", wxEmptyString,
               wxOK | wxICON_ERROR, wxGetApp().trevanto_frame_);
}

void ToolBar::OnUpdateCurrentExportFile(wxThreadEvent& event) {
  wxProgressDialog* dialog = AnswerProgress(event, export_run_);
  if (dialog != NULL) ShowExportText(dialog, event.GetString());
}

void ToolBar::OnUpdateProgressStep(wxThreadEvent& event) {
  wxProgressDialog* dialog = AnswerProgress(event, export_run_);
  if (dialog != NULL) ShowExportStep(dialog, event.GetInt());
}

void ToolBar::OnExportNews(wxTimerEvent& WXUNUSED(event)) {
  wxProgressDialog* dialog = export_run_.Dialog();
  if (dialog == NULL) {
    export_news_.Stop();
    return;
  }
  wxString text;
  int step = 0;
  bool has_text = false, has_step = false;
  if (!ExportNews::Take(&text, &has_text, &step, &has_step)) return;
  if (has_text) ShowExportText(dialog, text);
  if (has_step) ShowExportStep(dialog, step);
}

void ToolBar::ShowExportText(wxProgressDialog* dialog, const wxString& text) {
  const bool first = export_run_.TakeFirstText(dialog);
  ProgressLine* line =
      first ? KeepProgressLine(dialog) : ProgressDialogPart<ProgressLine>(dialog);
  if (line != NULL) line->SetLabel(FitProgressMessage(line, text));
  if (!first) return;
  // The dialog has no erase handler: without this, each of its repaints
  // would make a drawing context just to send an erase event that nothing
  // handles, which the theme's own background then covers.
  dialog->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
  // A run's first text is painted at once, whatever follows it soon after.
  DesktopWindow::PaintNow(dialog);
}

void ToolBar::ShowExportStep(wxProgressDialog* dialog, int value) {
  // The bar stops short of its maximum, which would end the dialog.
  int position = 0;
  if (value >= 0 && value < 10000) {
    position = value;
  } else if (value == 10000) {
    position = 9999;
  }
  if (wxGauge* bar = ProgressDialogPart<wxGauge>(dialog)) bar->SetValue(position);
}

void ToolBar::OnShowFileExistDialog(wxThreadEvent& event) {
  HandshakeReply reply(event);
  // After a stop the export thread ends without reading the answer; once the
  // handshakes are closed it has given up waiting and its record is gone,
  // though the event may still be queued. A Cancel pressed in the progress
  // dialog and not taken yet stops the run at its next progress handshake.
  if (export_run_.StopAsked() || Handshake::IsClosed()) return;
  FileExistData* question = PayloadPointer<FileExistData>(event);
  if (question == NULL) return;

  FileExistDialog dialog(wxGetApp().trevanto_frame_, ID_FILE_EXIST_DIALOG,
                         "File exist", wxDefaultPosition, wxSize(500, 170));
  dialog.Centre(wxBOTH);
  wxString message =
      "This file or directory \"" + question->path_ + "\" already exists.";
  // Lines of 70 characters when they fit; a path of wide letters is broken
  // by width, so the user sees which file is at stake.
  wxString lines = dialog.FitMessage(message);
  dialog.TQSetMessage(lines);
  const int answer = dialog.ShowModal();
  // The close box (wxID_CANCEL), or anything that is no rule, skips: the
  // thread must never act on an unknown rule.
  question->copy_rule_ = (answer == COPY_RULE_RENAME || answer == COPY_RULE_REPLACE)
                             ? answer
                             : COPY_RULE_SKIP;
}

void ToolBar::OnExportComplete(wxThreadEvent& event) {
  HandshakeReply reply(event);
  if (!export_run_.End()) return;
  ExportOutcome outcome;
  const bool counted = ExportOutcome::FromEvent(event, &outcome);
  wxString folder = event.GetString();
  wxWindow* frame = wxGetApp().trevanto_frame_;
  if (!counted || outcome.failed == 0) {
    if (!OptionData::data_.show_finished) return;
    // The thread waits for this answer, so the request lives until then.
    const int answer =
        wxMessageBox("Export finished! Would you like to open the export folder now?",
                     wxEmptyString, wxYES_NO, frame);
    if (answer == wxYES && !folder.empty()) Launcher::LaunchFolder(folder);
    return;
  }
  // Items were lost: the user hears of it whatever the option says.
  wxString message = ExportFailureText(outcome);
  if (outcome.written == 0) {
    wxMessageBox(message, wxEmptyString, wxOK | wxICON_ERROR, frame);
    return;
  }
  message += "\nWould you like to open the export folder now?";
  const int answer =
      wxMessageBox(message, wxEmptyString, wxYES_NO | wxICON_WARNING, frame);
  // The last item's folder may be the one that could not be made.
  if (!wxDirExists(folder)) folder = outcome.export_folder;
  if (answer == wxYES && !folder.empty()) Launcher::LaunchFolder(folder);
}

wxString ToolBar::ExportFailureText(const ExportOutcome& outcome) {
  wxString count;
  if (outcome.failed != outcome.items) {
    count = wxString::Format("%d of %d items", outcome.failed, outcome.items);
  } else {
    count = wxString::Format(outcome.failed == 1 ? "%d item" : "%d items",
                             outcome.failed);
  }
  if (outcome.export_folder.empty())
    return count + " could not be exported: " + Launcher::NoExportFolderText() + ".";
  return count + " could not be exported to \"" + outcome.export_folder + "\".";
}

void ToolBar::OnProgressDialogClose(wxCloseEvent& event) {
  // The export thread holds the stop lock everywhere but at a handshake or a
  // progress report, so also while a copy waits on its source: the window
  // must not wait with it. A busy lock hands the stop to the next handshake.
  export_run_.Close();
  // Neither skipped nor vetoed: the dialog's own close handling stays out.
}
