#ifndef TREVANTO_WINDOW_TOOL_TOOL_BAR_H_
#define TREVANTO_WINDOW_TOOL_TOOL_BAR_H_

#include <wx/bitmap.h>
#include <wx/custombgwin.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/srchctrl.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "core/device/export_catalog_info.h"
#include "core/thread_event_id.h"
#include "window/client/public_list_view_copy.h"
#include "window/tool/command_id.h"
#include "window/tool/export_run.h"

struct DeviceRecord;
struct ExportOutcome;
class TQButton;
class TQMenuBar;
class wxDataViewListCtrl;
class wxListView;
class wxProgressDialog;

// The strip under the title bar: the skinned menu bar, the Export button,
// the List View and Filter View buttons and the search field. It is also
// where every command of the program arrives: the menus, its buttons, the
// search field and the export thread's events all end up in its event table.
// (The custom-background base tiles the background bitmap on every port;
// the tool bar is a wxPanel all the same.) GUI thread only.
// It starts the export thread and answers ID_UPDATE_CURRENT_EXPORT_FILE,
// ID_UPDATE_CURRENT_PROGRESS_STEP, ID_SHOW_FILE_EXIST_DIALOG and
// ID_EXPORT_COMPLETE, each through a HandshakeReply. The running export's
// dialog, a stop its close box left pending and whether it was stopped are
// its ExportRun's, which states where the stop flag is read and set. The
// two progress handlers answer before they touch the dialog and only set its
// line and bar, which the toolkit paints with its next frame: a repaint at
// every handshake would set the pace of the export. A run's first text and
// its last state are painted at once.
class ToolBar : public wxCustomBackgroundWindow<wxPanel> {
 public:
  // Takes ownership of `background` (may be NULL).
  ToolBar(wxBitmap* background, wxWindow* parent, wxWindowID id,
          const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize);
  ~ToolBar() override;

  TQMenuBar* CreateMenuBar();

  // Switched off while a device scan runs, on again when it ends.
  void TQEnableAllButton();
  void TQDisableAllButton();
  void TQEnableSearchEntry();
  void TQDisableSearchEntry();
  void TQEnableAllMenuItem(bool enable);

  // Export requests and export start.
  void OnExportButtonClicked(wxCommandEvent& event);
  void OnMenuExportCatalog(wxCommandEvent& event);
  void OnMenuExportChecked(wxCommandEvent& event);
  // Takes ownership of `request`: picks the folder, opens the progress
  // dialog, resets the run state and hands the request to the export thread.
  void TQExportDeviceFileByCatalog(ExportCatalogInfo* request);

  // Item builders: append one item per entry of a borrowed device tree.
  void GetExportList(ExportItemList& list, void* plist);
  void GetPictureExportList(ExportItemList& list, void* plist);
  void GetBookExportList(ExportItemList& list, void* plist);
  void GetSubBookExportList(ExportItemList& list, void* plist);
  void GetPlaylistExportList(ExportItemList& list, void* plist);
  void GetSubPlaylistExportList(ExportItemList& list, void* plist);
  // Item builders over the rows or icons of a shown list.
  void GetExportListFromPublicItem(ExportItemList& list, wxDataViewListCtrl* view);
  void GetExportListFromPublicCheckedItem(ExportItemList& list,
                                          wxDataViewListCtrl* view);
  void GetExportListFromPictureItem(ExportItemList& list, wxDataViewListCtrl* view);
  void GetExportListFromPictureCheckedItem(ExportItemList& list,
                                           wxDataViewListCtrl* view);
  void GetExportListFromPictureItem(ExportItemList& list, wxListView* view);
  void GetExportListFromPictureSelectedItem(ExportItemList& list, wxListView* view);

  // The running export's thread events (146-149); each answers the worker's
  // handshake on every path.
  void OnUpdateCurrentExportFile(wxThreadEvent& event);
  void OnUpdateProgressStep(wxThreadEvent& event);
  void OnShowFileExistDialog(wxThreadEvent& event);
  void OnExportComplete(wxThreadEvent& event);
  // The progress dialog's close box: stops the export.
  void OnProgressDialogClose(wxCloseEvent& event);
  // Once per display frame while a run's dialog is up: the progress the
  // thread kept between its round trips.
  void OnExportNews(wxTimerEvent& event);

  // The completion text of a run that lost items: how many, and where they
  // were to go.
  static wxString ExportFailureText(const ExportOutcome& outcome);

  // Check, view and search commands.
  void OnListViewButtonClicked(wxCommandEvent& event);
  void OnFilterViewButtonClicked(wxCommandEvent& event);
  void OnSearchEntrySearch(wxCommandEvent& event);
  void OnSearchEntryCancel(wxCommandEvent& event);
  void OnMenuCheckAll(wxCommandEvent& event);
  void OnMenuInverseChecked(wxCommandEvent& event);
  void OnMenuClearChecked(wxCommandEvent& event);
  // Appends the saved rows whose title, genre, artist or album contains
  // `text` in any letter case, in saved order; lower-cases `text`.
  void FillPublicListViewAfterSearch(wxDataViewListCtrl* list, PublicListViewCopy& copy,
                                     wxString& text);
  // The status hint for the checked rows of a list, or the selected icons,
  // counted now.
  void TQSetStatusHintWhenPublicCheck(wxDataViewListCtrl* list);
  void TQSetStatusHintWhenPictureCheck(wxDataViewListCtrl* list);
  void TQSetStatusHintWhenPictureCheck(wxListView* view);
  // The same hint, counted once on the next event-loop turn however many
  // rows change before it: Check All on n rows raises n notifications, and
  // counting the list for each would cost n x n. The latest request wins;
  // a hint set at once drops a pending one.
  void TQRequestStatusHintWhenPublicCheck(wxDataViewListCtrl* list);
  void TQRequestStatusHintWhenPictureCheck(wxDataViewListCtrl* list);
  void TQRequestStatusHintWhenPictureCheck(wxListView* view);
  // How many times a hint was counted: lets tests see that a change of many
  // rows is counted once.
  int hint_recounts() const { return hint_recounts_; }
  void GetPublicCheckedItemCountAndSize(wxDataViewListCtrl* list, int& count,
                                        unsigned long long& size);
  void GetPictureCheckedItemCountAndSize(wxDataViewListCtrl* list, int& count,
                                         unsigned long long& size);
  void GetPictureCheckedItemCountAndSize(wxListView* view, int& count,
                                         unsigned long long& size);

  // Web, folder, update, options, about and quit commands.
  void OnMenuOpenDefaultFolder(wxCommandEvent& event);
  void OnMenuQuit(wxCommandEvent& event);
  void OnMenuOption(wxCommandEvent& event);
  void OnMenuGotoOnLine(wxCommandEvent& event);
  void OnCheckForUpdate(wxCommandEvent& event);
  void OnMenuAbout(wxCommandEvent& event);

  wxMenu* file_menu() const { return file_menu_; }
  wxMenu* edit_menu() const { return edit_menu_; }
  wxMenu* advanced_menu() const { return advanced_menu_; }
  wxMenu* help_menu() const { return help_menu_; }
  TQButton* export_button() const { return export_button_; }
  TQButton* list_view_button() const { return list_view_button_; }
  TQButton* filter_view_button() const { return filter_view_button_; }
  wxSearchCtrl* search_entry() const { return search_entry_; }
  // The running (or last) export; tests make its start fail.
  ExportRun& export_run() { return export_run_; }

 private:
  // The export folder option of a catalog id; empty for any other id.
  static wxString OptionFolder(int catalog_id);
  // The selected device record, read without the table's lock: every
  // export command is disabled while a scan rebuilds the table.
  static const DeviceRecord* SelectedRecord();
  // Starts the export of `request`, or deletes it when it has no items.
  void HandOver(ExportCatalogInfo* request);
  // Hands `request` to a new export thread; when none starts, closes the
  // progress dialog and tells the user.
  void StartExport(ExportCatalogInfo* request);
  // The request of Export Checked (or, with `fall_back`, of the Export
  // button) from the shown sub-view of the content page; NULL when
  // ShownSubView names none.
  ExportCatalogInfo* RequestFromShownView(bool fall_back);

  // A sub-view of the content page and its control in the window registry:
  // the list of the public view and of the picture lists, the icon view of
  // the picture icons; the other one is NULL.
  struct ContentSubView {
    int id;  // a ContentViewId; -1 for none
    wxDataViewListCtrl* list;
    wxListView* icons;
  };
  // Sub-view `id` (a ContentViewId, or -1 for none) with its control.
  static ContentSubView SubViewOf(int id);
  // The sub-view the commands act on: the one on screen when the right pane
  // shows the content page; id -1 when it shows another page or the content
  // page shows none. A picture list or icon view that a device choice is
  // still filling gets the rest of its items first.
  static ContentSubView ShownSubView();
  // The current file's text and the copy's step in the progress dialog.
  void ShowExportText(wxProgressDialog* dialog, const wxString& text);
  static void ShowExportStep(wxProgressDialog* dialog, int step);

  // Shows picture sub-view `id` in place of the other layout of the same
  // pictures, with the status hint of its control.
  void SwitchPictureView(int id);

  // Check All, Inverse Checked and Clear Checked share one walk.
  enum CheckCommand { CHECK_ALL, CHECK_INVERSE, CHECK_CLEAR };
  void RunCheckCommand(CheckCommand command);
  // The kinds of control a status hint counts.
  enum HintKind { HINT_NONE, HINT_PUBLIC_LIST, HINT_PICTURE_LIST, HINT_ICON_VIEW };
  void RequestStatusHint(wxWindow* control, HintKind kind);
  void RunPendingStatusHint();
  // Counts `control` with `count_rows` and shows the hint at once.
  template <class Control>
  void SetStatusHint(Control* control,
                     void (ToolBar::*count_rows)(Control*, int&, unsigned long long&));
  void ShowStatusHint(int count, unsigned long long size);

  // Menus belong to their menu buttons, controls to the window tree.
  wxMenu* file_menu_;
  wxMenu* edit_menu_;
  wxMenu* advanced_menu_;
  wxMenu* help_menu_;
  TQButton* export_button_;
  TQButton* list_view_button_;
  TQButton* filter_view_button_;
  wxSearchCtrl* search_entry_;
  // Owned.
  wxBitmap* background_;
  // The control of the pending hint request; a weak reference, so that a
  // control destroyed meanwhile is never counted.
  wxWeakRef<wxWindow> hint_control_;
  HintKind hint_kind_;
  bool hint_queued_;
  int hint_recounts_;
  ExportRun export_run_;
  // Runs while a run's dialog is up.
  wxTimer export_news_;

  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_TOOL_TOOL_BAR_H_
