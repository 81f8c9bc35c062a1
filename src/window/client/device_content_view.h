#ifndef TREVANTO_WINDOW_CLIENT_DEVICE_CONTENT_VIEW_H_
#define TREVANTO_WINDOW_CLIENT_DEVICE_CONTENT_VIEW_H_

#include <wx/bitmap.h>
#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/custombgwin.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/string.h>

#include <vector>

#include "window/client/public_list_view_copy.h"

// The sub-views of the content page.
enum ContentViewId {
  CONTENT_VIEW_PUBLIC = 0,
  CONTENT_VIEW_CAMERA_ROLL_ICON = 1,
  CONTENT_VIEW_CAMERA_ROLL_LIST = 2,
  CONTENT_VIEW_PHOTO_ICON = 3,
  CONTENT_VIEW_PHOTO_LIST = 4,
};

// Window ids of the content page's lists.
enum {
  ID_GENRE_FILTER_LIST_VIEW = 301,
  ID_ARTIST_FILTER_LIST_VIEW = 302,
  ID_ALBUM_FILTER_LIST_VIEW = 303,
  ID_PUBLIC_LIST_VIEW = 304,
  ID_CAMERA_ROLL_ICON_VIEW = 305,
  ID_CAMERA_ROLL_LIST_VIEW = 306,
  ID_PHOTO_ICON_VIEW = 307,
  ID_PHOTO_LIST_VIEW = 308,
};

// The content page: the public view (filter lists over the public list), the
// camera-roll and photo icon views and lists, one shown at a time. Column 0
// of every list is the row's check mark; selecting rows checks them, the
// header of that column checks or unchecks all, and every change of a mark
// refreshes the status hint.
// GUI thread only; its icon views receive the thumbnails the navigation pane
// takes from the picture loaders' end events.
class DeviceContentView : public wxCustomBackgroundWindow<wxPanel> {
 public:
  // Takes ownership of `background` (NULL allowed).
  DeviceContentView(wxBitmap* background, wxWindow* parent, wxWindowID id,
                    const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
  virtual ~DeviceContentView();

  wxSplitterWindow* CreatePublicView();
  wxListView* CreateCameraRollIconView();
  wxDataViewListCtrl* CreateCameraRollListView();
  wxListView* CreatePhotoIconView();
  wxDataViewListCtrl* CreatePhotoListView();

  // `view` is a ContentViewId; any other value hides every sub-view.
  void TQShowView(int view);
  bool TQIsShown(int view);

  void TQCheckAll(wxDataViewListCtrl* list, int column, bool value);
  void TQInverseChecked(wxDataViewListCtrl* list, int column);
  // Whether the pointer is on the check box of cell (item, column).
  bool TQHitTest(wxDataViewListCtrl* list, wxDataViewItem& item,
                 wxDataViewColumn* column);

  // The selection handlers of the public list and the three filter lists;
  // bound only while those lists are not being refilled.
  void BindFilterSelectionChangedEvent();
  void UnBindFilterSelectionChangedEvent();

  // Rebuilds the public list from the snapshot for the chosen filter entry.
  void OnFilterSelectionChanged(wxDataViewEvent& event);
  // Appends the saved rows of `copy` that match `value` in the field of
  // filter list `id` (all rows for "(All)"); lower-cases `value`.
  void FillPublicListViewAfterFilter(wxDataViewListCtrl* list, PublicListViewCopy& copy,
                                     wxString& value, int id);
  // Appends rows rebuilt from `items`, in their order, each with a record
  // of its own; the list owns the records (see DeleteAllRows). Shared with
  // the search.
  static void AppendSavedRows(wxDataViewListCtrl* list,
                              const std::vector<const PublicListViewCopyItem*>& items);
  // The lower-case form that filter entries and saved texts are compared
  // in, whatever the locale.
  static wxString FilterLower(const wxString& text);

  void OnPublicColumnHeaderClicked(wxDataViewEvent& event);
  void OnPublicValueChanged(wxDataViewEvent& event);
  void OnPublicItemContextMenu(wxDataViewEvent& event);
  void OnPublicSelectionChanged(wxDataViewEvent& event);
  void OnPictureColumnHeaderClicked(wxDataViewEvent& event);
  void OnPictureSelectionChanged(wxDataViewEvent& event);
  void OnPictureValueChanged(wxDataViewEvent& event);
  void OnPictureItemContextMenu(wxDataViewEvent& event);
  void OnPictureIconItemSelected(wxListEvent& event);
  void OnPictureIconItemDeselected(wxListEvent& event);
  void OnPictureIconItemRightClick(wxListEvent& event);
  // A key on a picture list or icon view: see TQFinishPictureFill.
  void OnPictureKeyDown(wxKeyEvent& event);

  // A device choice fills the picture lists and icon views over turns of
  // the loop (the navigation pane's PictureFill). Whatever acts on all of
  // one, or on a range up to its end, first has the rest of its pictures
  // put in: the tool bar's commands, the check header and every key but a
  // modifier alone. A range between two pictures already shown (a click
  // with Shift) has them all. Nothing happens for a control not filling.
  static void TQFinishPictureFill(const wxWindow* control);

  wxSplitterWindow* public_sub_view_;
  wxListView* camera_roll_icon_sub_view_;
  wxDataViewListCtrl* camera_roll_list_sub_view_;
  wxListView* photo_icon_sub_view_;
  wxDataViewListCtrl* photo_list_sub_view_;
  wxBitmap* background_;

 private:
  wxDataViewListCtrl* CreatePictureListView(wxWindowID id);
  wxListView* CreatePictureIconView(wxWindowID id);
  wxDataViewListCtrl* CreateFilterListView(wxWindow* parent, wxWindowID id,
                                           const wxString& title);
  // Sends the Edit commands chosen in a context menu of `control` to the
  // tool bar.
  void BindEditCommands(wxWindow* control);
  // Checks the selected rows of `list` (the rule shared by all lists).
  void CheckSelectedRows(wxDataViewListCtrl* list);
  wxWindow* SubView(int view) const;

  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_CLIENT_DEVICE_CONTENT_VIEW_H_
