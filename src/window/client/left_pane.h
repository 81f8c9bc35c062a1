#ifndef TREVANTO_WINDOW_CLIENT_LEFT_PANE_H_
#define TREVANTO_WINDOW_CLIENT_LEFT_PANE_H_

#include <stdint.h>

#include <vector>

#include <plist/plist.h>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/clntdata.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/custombgwin.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/thread.h>
#include <wx/treectrl.h>
#include <wx/variant.h>

#include "core/app_data.h"
#include "window/client/picture_attempts.h"
#include "window/client/picture_fill.h"
#include "window/client/public_list_view_copy.h"

enum LeftPaneId {
  ID_SELECTION_COMBO_BOX = 201,
  ID_REFRESH_BUTTON = 202,
  ID_NAVIGATION_TREE_CTRL = 203
};

// The data of one navigation node. The tree owns it; the tree it points
// into belongs to the device table and is never freed here. GUI thread
// only; the tree is emptied when a scan starts, before the table changes.
class NavigationTreeCtrlData : public wxTreeItemData {
 public:
  NavigationTreeCtrlData(int32_t count, int32_t catalog_id, plist_t plist)
      : count_(count), catalog_id_(catalog_id), plist_(plist) {}

  int32_t count_;
  int32_t catalog_id_;
  plist_t plist_;
};

// One device chooser entry: a copy of its device record (the strings are
// the copy's own, the device and the trees are borrowed) and the record's
// index in the device table. GUI thread only; read while no scan runs.
class SelectionComboBoxData : public wxClientData {
 public:
  SelectionComboBoxData(const DeviceRecord& record, int32_t index)
      : record_(record), index_(index) {}

  DeviceRecord record_;
  int32_t index_;
};

// The navigation pane: device chooser, "Refresh" and the navigation tree of
// the selected device. It starts device scans and is the target of the
// workers' events (scan completion, thumbnail hand-off). A panel that tiles
// its background bitmap.
// GUI thread only. It starts the detection thread, handing it
// ShowDetectionWarning for its warning boxes (run on this thread while the
// worker waits), and both picture loaders, and answers
// ID_DETECT_DEVICE_COMPLETED and, each through a HandshakeReply,
// ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN/END and ID_LOAD_PHOTO_PICTURE_BEGIN/END,
// reading the loader's count under its count lock inside the handshake.
// A device choice fills the picture lists and icon views through its
// PictureFill, over several turns of the loop when they are large.
class LeftPane : public wxCustomBackgroundWindow<wxPanel> {
 public:
  // Takes ownership of `background` (NULL allowed).
  LeftPane(wxBitmap* background, wxWindow* parent, int id,
           const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize);
  virtual ~LeftPane();

  // Starts a device scan; the controls that read the device table stay off
  // until the completion event.
  void TQDetectDevice();

  // A new menu with the one export entry of `catalogId`; the caller shows
  // and deletes it.
  wxMenu* CreateNavigationPopupMenu(int catalogId, void* plist);

  // The media list fillers: each appends the rows of one device tree (a
  // borrowed plist_t, never changed) to a list the caller has emptied, in
  // tree order, with a record per row.
  void FillWithMusicList(wxDataViewListCtrl* list, void* categoryList);
  void FillWithMovieList(wxDataViewListCtrl* list, void* categoryList);
  void FillWithTVShowList(wxDataViewListCtrl* list, void* categoryList);
  void FillWithPodcastList(wxDataViewListCtrl* list, void* categoryList);
  void FillWithAudiobookList(wxDataViewListCtrl* list, void* categoryList);
  void FillWithBookList(wxDataViewListCtrl* list, void* groups);
  void FillWithSubBookList(wxDataViewListCtrl* list, void* group);
  void FillWithRingtoneList(wxDataViewListCtrl* list, void* categoryList);
  void FillWithPlaylistList(wxDataViewListCtrl* list, void* groups);
  void FillWithSubPlaylistList(wxDataViewListCtrl* list, void* group);
  void FillWithVoiceMemoList(wxDataViewListCtrl* list, void* categoryList);
  void FillWithCameraRollList(wxDataViewListCtrl* list, void* categoryList);
  void FillWithPhotoList(wxDataViewListCtrl* list, void* categoryList);
  // Placeholder icons, one image-list entry of its own per item.
  void FillWithPictureList(wxListView* view, void* categoryList);

  // Whether the picture lists and icon views of the chosen device are
  // still being filled: they then hold the first of their items only.
  bool TQFillingPictures() const { return picture_fill_.Filling(); }
  // Puts the items still to come into `control` (a picture list or icon
  // view) now, for a command that acts on all of them.
  void TQFinishPictureFill(const wxWindow* control) { picture_fill_.Finish(control); }
  // Tests: holds the fill between turns, and runs one turn while held.
  void TQHoldPictureFill(bool held) { picture_fill_.Hold(held); }
  void TQRunPictureFillTurn() { picture_fill_.Turn(); }

  // The snapshot of the public list that filtering and search rebuild from;
  // appends, never clears.
  void SaveToPublicListViewCopy(wxDataViewListCtrl* list, PublicListViewCopy& copy);
  // Appends "(All)" and the distinct texts of `column` of `list`, in order
  // of first appearance.
  void FillFilterListView(wxDataViewListCtrl* filter, wxDataViewListCtrl* list,
                          int column);
  bool HasItemInListView(wxString value, wxDataViewListCtrl* list, int column);

  // The shown name of a picture: its path's last part without the last
  // extension.
  static wxString GetPictureDisplayName(const wxString& path);

  // The first item at or after `start` whose thumbnail was not tried yet;
  // -1 when none (or start is negative).
  long GetFirstInvisibleItem(wxListView* view, long start);
  // Every item's thumbnail was tried (also true for an empty view).
  bool IsAllPictureShow(wxListView* view);
  // Both answer from the view's PictureAttempts (its client object, made
  // by FillWithPictureList or on the first question) and each record's
  // loaded flag: about one step per item for a whole hand-off.
  PictureAttempts* Attempts(wxListView* view);
  // Item records the two have read, over the pane's life: what all their
  // answers together cost, beside the attempts' own links.
  uint64_t picture_visits() const { return picture_visits_; }

  void OnRefreshButtonClicked(wxCommandEvent& event);
  void OnDetectDeviceCompleted(wxThreadEvent& event);
  void OnSelectionComboBoxSelected(wxCommandEvent& event);
  void OnNavigationTreeCtrlChanged(wxTreeEvent& event);
  void OnNavigationTreeCtrlRightClick(wxTreeEvent& event);
  void OnGetLoadCameraRollPictureInfo(wxThreadEvent& event);
  void OnUpdateCameraRollIconView(wxThreadEvent& event);
  void OnGetLoadPhotoPictureInfo(wxThreadEvent& event);
  void OnUpdatePhotoIconView(wxThreadEvent& event);

  wxComboBox* selection_combo_box_;
  wxButton* refresh_button_;
  wxTreeCtrl* navigation_tree_ctrl_;
  wxImageList* navigation_image_list_;
  wxBitmap* background_;

 private:
  // Fills the picture views a batch at a time with the makers below.
  friend class PictureFill;

  // The chosen device's name in the chooser's field, shortened to fit, and
  // whole in its tool tip; nothing when no device is chosen.
  void ShowChosenName();
  // Runs a new thumbnail loader, or deletes it when it cannot start.
  void StartLoader(wxThread* loader);
  // The first icon shown in the view's client area; -1 when none is hit.
  long FirstVisibleItem(wxListView* view);
  // The begin and end halves of the thumbnail hand-off, for either view.
  void AnswerPictureRequest(wxThreadEvent& event, const int& counter, wxMutex& lock,
                            wxListView* view, int content_view);
  void PutThumbnail(wxThreadEvent& event, const int& counter, wxMutex& lock,
                    wxListView* view);
  // Switches the scan-sensitive controls of the other panes (tool bar
  // buttons, menu items, search field) and the Refresh button.
  void EnableScanControls(bool enable);
  void SetStatusText(const wxString& text);
  // The tree's icon of catalog 1-13; the rows the fillers make show it too.
  static wxBitmap CatalogIcon(int catalog);
  // Appends a tree node with `image` as normal and selected image.
  wxTreeItemId AppendNode(const wxTreeItemId& parent, const wxString& label,
                          int image, uint64_t count, int catalog, plist_t plist);
  // A category node and, for the group lists, one child per group.
  void AppendCategory(const wxTreeItemId& root, const char* name, int image,
                      int catalog, plist_t list);
  void AppendGroups(const wxTreeItemId& root, const char* name, int image,
                    int catalog, int group_catalog, const char* group_key,
                    plist_t groups);
  // Empties the list and the view (their records go too) and has the
  // picture fill fill them anew from `categoryList`.
  void RefillPictureViews(wxDataViewListCtrl* list, wxListView* view,
                          int catalog, plist_t categoryList);
  // The rows of one category or group, appended in one batch.
  void FillPublicRows(wxDataViewListCtrl* list, plist_t items, int catalog,
                      const wxString& group);
  // The rows of every group of `groups`, each named by its `name_key`, in
  // one batch for all of them.
  void FillGroupRows(wxDataViewListCtrl* list, plist_t groups, int catalog,
                     const char* name_key);
  // Adds the rows of `group`'s items to `lines`.
  void MakePublicRows(std::vector<wxDataViewListStoreLine*>& lines, plist_t group,
                      int catalog, const wxVariant& icon, const wxString& group_name);
  void FillPictureRows(wxDataViewListCtrl* list, plist_t categoryList, int catalog);
  // Adds the rows of items [from, to) of `categoryList` to `lines`, each
  // showing `icon` (PictureRowIcon of the catalog).
  void MakePictureRows(std::vector<wxDataViewListStoreLine*>& lines, plist_t categoryList,
                       uint32_t from, uint32_t to, const wxVariant& icon);
  static wxVariant PictureRowIcon(int catalog);
  // Appends the icons of items [from, to) of `categoryList` to `view`, each
  // with its own image-list entry: the one at its place when an earlier
  // fill left one there, else a new one. `placeholder` starts as
  // PicturePlaceholder() and is, from the first item of a fill on, the
  // list's own copy that all entries share.
  void AppendPictureIcons(wxListView* view, plist_t categoryList, uint32_t from, uint32_t to,
                          wxBitmap& placeholder);
  static wxBitmap PicturePlaceholder();
  void ShowPublicCategory(int catalog, plist_t plist);

  // A right press on the tree is being handled: it may not select.
  bool right_press_;
  // See picture_visits().
  uint64_t picture_visits_ = 0;
  PictureFill picture_fill_;

  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_CLIENT_LEFT_PANE_H_
