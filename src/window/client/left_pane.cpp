/*
 * Builds the left pane: a device chooser with a Refresh button above a navigation tree, each
 * published in the application object so that handlers and other windows reach them there, which
 * is why every use checks for NULL. Refresh clears the pane and starts a detection thread; its
 * completion event fills the chooser with the connected devices and selects the first one. A
 * selection rebuilds the tree from that device's record, refills the picture views and starts
 * their thumbnail loaders. Selecting a tree node switches the right pane's page, and
 * right-clicking a node other than the device pops up an export menu handled by the tool bar.
 */
#include "window/client/left_pane.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/trevanto_app.h"
#include "core/catalog_id.h"
#include "core/device/do_detect_device.h"
#include "core/device/do_load_picture.h"
#include "core/device/plist_reader.h"
#include "core/thread_event_id.h"
#include "core/workers.h"
#include "platform/desktop/chooser_text.h"
#include "window/base/image_util.h"
#include "window/client/detection_warning.h"
#include "window/client/device_content_view.h"
#include "window/client/device_info_view.h"
#include "window/client/list_view_data.h"
#include "window/client/right_pane.h"
#include "window/client/status_bar.h"
#include "window/tool/tool_bar.h"

// The EVT_THREAD entries take wxThreadEvents, which reach the pane on the GUI thread whichever
// thread queued them.
wxBEGIN_EVENT_TABLE(LeftPane, wxPanel)
  EVT_BUTTON(ID_REFRESH_BUTTON, LeftPane::OnRefreshButtonClicked)
  EVT_THREAD(ID_DETECT_DEVICE_COMPLETED, LeftPane::OnDetectDeviceCompleted)
  EVT_COMBOBOX(ID_SELECTION_COMBO_BOX, LeftPane::OnSelectionComboBoxSelected)
  EVT_TREE_SEL_CHANGED(ID_NAVIGATION_TREE_CTRL, LeftPane::OnNavigationTreeCtrlChanged)
  EVT_TREE_ITEM_RIGHT_CLICK(ID_NAVIGATION_TREE_CTRL,
                            LeftPane::OnNavigationTreeCtrlRightClick)
  EVT_THREAD(ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN, LeftPane::OnGetLoadCameraRollPictureInfo)
  EVT_THREAD(ID_LOAD_CAMERA_ROLL_PICTURE_END, LeftPane::OnUpdateCameraRollIconView)
  EVT_THREAD(ID_LOAD_PHOTO_PICTURE_BEGIN, LeftPane::OnGetLoadPhotoPictureInfo)
  EVT_THREAD(ID_LOAD_PHOTO_PICTURE_END, LeftPane::OnUpdatePhotoIconView)
wxEND_EVENT_TABLE()

namespace {

// Positions in this table are image numbers in the tree's image list; the first four are indexed
// by the device type that DeviceInfoView::GetDeviceType returns (0 iPad, 1 iPhone, 2 iPod, 3
// other), so their order must follow those types.
const char* const kNavigationImages[] = {
    "image/client/navigation/ipad.png",        "image/client/navigation/iphone.png",
    "image/client/navigation/ipod.png",        "image/client/navigation/unknow.png",
    "image/client/navigation/music.png",       "image/client/navigation/movie.png",
    "image/client/navigation/tv_show.png",     "image/client/navigation/podcast.png",
    "image/client/navigation/audiobook.png",   "image/client/navigation/book.png",
    "image/client/navigation/ringtone.png",    "image/client/navigation/playlist.png",
    "image/client/navigation/voice_memo.png",  "image/client/navigation/camera_roll.png",
    "image/client/navigation/photo.png",
};

// Image numbers of the navigation nodes, positions in kNavigationImages.
enum {
  // Starts after the four device pictures and counts up one entry at a time, so IMAGE_PHOTO is 14,
  // the last of the fifteen entries.
  IMAGE_MUSIC = 4,
  IMAGE_MOVIE,
  IMAGE_TV_SHOW,
  IMAGE_PODCAST,
  IMAGE_AUDIOBOOK,
  IMAGE_BOOK,
  IMAGE_RINGTONE,
  IMAGE_PLAYLIST,
  IMAGE_VOICE_MEMO,
  IMAGE_CAMERA_ROLL,
  IMAGE_PHOTO
};

// For example "Music" with 42 gives "Music (42)"; the cast keeps the argument matching %llu
// whatever type uint64_t is on the platform.
wxString CountLabel(const wxString& name, uint64_t count) {
  return wxString::Format("%s (%llu)", name, static_cast<unsigned long long>(count));
}

// The tree gives itself one tip: the whole label of the node it last saw
// the pointer over, where it cuts that label. A popped-up menu holds the
// pointer, so the tree sees none of its moves meanwhile, and GTK brings the
// tip back as the menu closes: the tree is told where the pointer is now,
// as a move would tell it, so that the tip is that node's, or none.
void TipAtPointer(wxTreeCtrl* tree) {
  // The pointer position is taken now, in the tree's client coordinates, since the menu kept every
  // move from the tree.
  const wxPoint at = tree->ScreenToClient(wxGetMousePosition());
  int flags = 0;
  // Outside the client area or over no node the tip is dropped, so the one shown before the menu
  // does not return.
  if (!wxRect(tree->GetClientSize()).Contains(at) || !tree->HitTest(at, flags).IsOk()) {
    tree->UnsetToolTip();
    return;
  }
  // A synthetic motion event goes through the tree's own handler, which picks the tip exactly as a
  // real move would.
  wxMouseEvent move(wxEVT_MOTION);
  move.SetEventObject(tree);
  move.SetPosition(at);
  tree->GetEventHandler()->ProcessEvent(move);
}

}  // namespace

// The table is indexed by catalog id, so `catalog` must lie from 0 to CATALOG_PHOTO; entry 0 is
// only a placeholder, sub-books share the book picture and sub-playlists the playlist picture.
wxBitmap LeftPane::CatalogIcon(int catalog) {
  // By catalog id; the device node's icon goes by its type instead.
  static const int kImages[] = {
      0,                 IMAGE_MUSIC,     IMAGE_MOVIE,    IMAGE_TV_SHOW,
      IMAGE_PODCAST,     IMAGE_AUDIOBOOK, IMAGE_BOOK,     IMAGE_BOOK,
      IMAGE_RINGTONE,    IMAGE_PLAYLIST,  IMAGE_PLAYLIST, IMAGE_VOICE_MEMO,
      IMAGE_CAMERA_ROLL, IMAGE_PHOTO};
  // Ties the table to the catalog ids: a new id after CATALOG_PHOTO fails the build until it gets
  // a picture.
  static_assert(sizeof(kImages) / sizeof(kImages[0]) == CATALOG_PHOTO + 1,
                "one icon per catalog id");
  return ImageUtil::GetBitmapResource(kNavigationImages[kImages[catalog]], wxBITMAP_TYPE_PNG);
}

// All widget pointers start NULL and are set only as each is created, so the app's copies are NULL
// until then.
LeftPane::LeftPane(wxBitmap* background, wxWindow* parent, int id,
                   const wxPoint& pos, const wxSize& size)
    : selection_combo_box_(NULL),
      refresh_button_(NULL),
      navigation_tree_ctrl_(NULL),
      navigation_image_list_(NULL),
      background_(background),
      right_press_(false),
      picture_fill_(this) {
  // The panel is created first; the children and the background below need the window to exist.
  wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  // The pane owns `background_` and deletes it in the destructor; a NULL one leaves the default
  // background.
  if (background_) SetBackgroundBitmap(*background_);

  TrevantoApp& app = wxGetApp();
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  column->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, 10);

  selection_combo_box_ =
      new wxComboBox(this, ID_SELECTION_COMBO_BOX, wxEmptyString, wxDefaultPosition,
                     wxDefaultSize, 0, NULL, wxCB_SORT | wxCB_READONLY,
                     wxDefaultValidator, "comboBox");
  row->Add(selection_combo_box_, 1, wxEXPAND | wxLEFT, 2);
  // Published in the app, where the handlers below read it instead of the member.
  app.selection_combo_box_ = selection_combo_box_;
  // A long device name is shown shortened, whole in the tool tip, and never
  // pushes the Refresh button out of the pane.
  ChooserText::AllowNarrow(selection_combo_box_);

  refresh_button_ = new wxButton(this, ID_REFRESH_BUTTON, "Refresh", wxDefaultPosition,
                                 wxSize(60, 25), 0, wxDefaultValidator, "button");
  row->Add(refresh_button_, 0, wxEXPAND | wxLEFT, 5);
  app.refresh_button_ = refresh_button_;

  navigation_tree_ctrl_ =
      new wxTreeCtrl(this, ID_NAVIGATION_TREE_CTRL, wxDefaultPosition, wxDefaultSize,
                     wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT, wxDefaultValidator,
                     "treeCtrl");
  app.navigation_tree_ctrl_ = navigation_tree_ctrl_;

  // 16x16 images with masks, added in table order so that image numbers equal positions in
  // kNavigationImages.
  navigation_image_list_ = new wxImageList(16, 16, true, 1);
  for (const char* name : kNavigationImages) {
    navigation_image_list_->Add(ImageUtil::GetBitmapResource(name, wxBITMAP_TYPE_PNG),
                                wxNullBitmap);
  }
  // AssignImageList hands the list to the tree, which deletes it, so the destructor leaves it
  // alone.
  navigation_tree_ctrl_->AssignImageList(navigation_image_list_);
  // GTK's tree selects the item under a right click; the popup is for that
  // node only and must not switch the page the user is browsing.
  // The tree selects during its own handling of the press, which comes
  // after this binding; the popup's loop runs inside it too.
  navigation_tree_ctrl_->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
    // Set before the tree's own handling of the press; Skip lets that handling run, and the queued
    // call clears the flag afterwards, so only selection changes made by this press are vetoed.
    right_press_ = true;
    event.Skip();
    CallAfter([this] { right_press_ = false; });
  });
  navigation_tree_ctrl_->Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& event) {
    if (right_press_) event.Veto();
  });

  // Proportion 1 gives the tree all the height left below the chooser row.
  column->Add(navigation_tree_ctrl_, 1, wxEXPAND | wxLEFT, 2);
  column->AddSpacer(5);
}

// Only the background is owned here; the child windows and the image list go with their parents.
LeftPane::~LeftPane() {
  delete background_;
  background_ = NULL;
}

// The status bar or its label may not exist yet, and then the text is dropped.
void LeftPane::SetStatusText(const wxString& text) {
  StatusBar* status_bar = wxGetApp().status_bar_;
  if (status_bar && status_bar->label_) status_bar->label_->SetLabel(text);
}

// Refresh and the tool bar's buttons, menu items and search entry move together, so no command can
// start while a scan runs.
void LeftPane::EnableScanControls(bool enable) {
  TrevantoApp& app = wxGetApp();
  app.refresh_button_->Enable(enable);
  ToolBar* tool_bar = app.tool_bar_;
  if (!tool_bar) return;
  if (enable) {
    tool_bar->TQEnableAllButton();
    tool_bar->TQEnableAllMenuItem(true);
    tool_bar->TQEnableSearchEntry();
  } else {
    tool_bar->TQDisableAllButton();
    tool_bar->TQEnableAllMenuItem(false);
    tool_bar->TQDisableSearchEntry();
  }
}

// The fill is stopped before anything else so that it never reads a tree the new scan frees.
void LeftPane::TQDetectDevice() {
  // The scan frees the trees the fill reads.
  picture_fill_.Stop();
  TrevantoApp& app = wxGetApp();
  EnableScanControls(false);
  if (app.right_pane_) app.right_pane_->TQShowView(VIEW_NO_DEVICE);
  SetStatusText("Detecting ...");
  // Old device nodes and chooser entries are removed; the chooser is cleared only when it has
  // entries.
  if (app.navigation_tree_ctrl_) app.navigation_tree_ctrl_->DeleteAllItems();
  if (app.selection_combo_box_ && app.selection_combo_box_->GetCount() > 0)
    app.selection_combo_box_->Clear();
  // With the chooser empty there is no selection, so this removes the chooser's tool tip.
  ShowChosenName();

  // The warning callback is handed to the thread; on success the controls stay disabled until
  // OnDetectDeviceCompleted enables them again.
  wxThread* thread = new DoDetectDevice(&ShowDetectionWarning);
  if (thread->Create() == wxTHREAD_NO_ERROR && thread->Run() == wxTHREAD_NO_ERROR)
    return;
  // A detached thread that never ran is still ours to delete.
  delete thread;
  // The thread did not start, so no completion event will come to restore the controls and clear
  // the status.
  EnableScanControls(true);
  SetStatusText(wxEmptyString);
}

// Same start-or-delete pattern as the detection thread, for the picture loaders.
void LeftPane::StartLoader(wxThread* loader) {
  if (loader->Create() == wxTHREAD_NO_ERROR && loader->Run() == wxTHREAD_NO_ERROR) return;
  // A detached thread that never ran is still ours to delete.
  delete loader;
}

void LeftPane::OnRefreshButtonClicked(wxCommandEvent& event) { TQDetectDevice(); }

// Shows the selected device's full name as the chooser's tool tip and text; with no selection or
// no entry data, the tip is removed.
void LeftPane::ShowChosenName() {
  wxComboBox* chooser = selection_combo_box_;
  if (!chooser) return;
  const int chosen = chooser->GetSelection();
  SelectionComboBoxData* data =
      chosen >= 0 ? static_cast<SelectionComboBoxData*>(chooser->GetClientObject(chosen))
                  : NULL;
  if (!data) {
    chooser->UnsetToolTip();
    return;
  }
  chooser->SetToolTip(data->record_.name);
  ChooserText::Show(chooser, data->record_.name);
}

void LeftPane::OnDetectDeviceCompleted(wxThreadEvent& event) {
  TrevantoApp& app = wxGetApp();
  wxComboBox* chooser = app.selection_combo_box_;
  {
    // The detection thread fills the device list, so it is read only under its lock.
    wxMutexLocker lock(AppData::current_device_list_lock_);
    const CurrentDeviceList& list = AppData::current_device_list_;
    // The count is clamped so that a count above kMaxRecords never reads past the records array.
    const int count = list.count < CurrentDeviceList::kMaxRecords
                          ? list.count
                          : CurrentDeviceList::kMaxRecords;
    for (int i = 0; i < count && chooser; ++i) {
      const DeviceRecord& record = list.records[i];
      // Disconnected records are skipped, and `i` is stored with each entry because sorting and
      // skipping make the chooser's positions differ from the list's.
      if (!record.connected) continue;
      // The chooser owns each entry's client data and deletes it when the entry goes.
      chooser->Append(record.name, new SelectionComboBoxData(record, i));
    }
  }

  if (chooser && chooser->GetCount() > 0) {
    // The chooser sorts its entries: entry 0 is the name that sorts first.
    chooser->SetSelection(0);
    // SetSelection raises no event, so the selection handler is run by hand; its SetInt(0) is the
    // position that handler reads.
    wxCommandEvent selected(wxEVT_COMMAND_COMBOBOX_SELECTED, ID_SELECTION_COMBO_BOX);
    selected.SetInt(0);
    ProcessEvent(selected);
  }

  // Runs also when no device was found, so the controls always come back.
  SetStatusText(wxEmptyString);
  EnableScanControls(true);
}

void LeftPane::OnSelectionComboBoxSelected(wxCommandEvent& event) {
  // Running thumbnail loaders end at their next generation test.
  Workers::MoveLoaderGenerations();
  TrevantoApp& app = wxGetApp();
  wxComboBox* chooser = app.selection_combo_box_;
  // Rejects positions out of the chooser's range, including the -1 of no selection.
  if (!chooser || event.GetInt() < 0 ||
      static_cast<unsigned int>(event.GetInt()) >= chooser->GetCount())
    return;
  SelectionComboBoxData* data =
      static_cast<SelectionComboBoxData*>(chooser->GetClientObject(event.GetInt()));
  if (!data) return;
  {
    wxMutexLocker lock(AppData::current_device_list_lock_);
    // Records which device list entry is current, under the same lock the detection thread uses.
    AppData::current_device_list_.current = data->index_;
  }
  ShowChosenName();
  wxTreeCtrl* tree = app.navigation_tree_ctrl_;
  if (!tree) return;
  const DeviceRecord& record = data->record_;
  // The tree is rebuilt from scratch for each selection.
  tree->DeleteAllItems();
  // The device type doubles as the root's image number, because the four device pictures head the
  // image list.
  const int device_image = DeviceInfoView::GetDeviceType(record.info);
  const wxTreeItemId root =
      tree->AddRoot(record.name, device_image, device_image,
                    new NavigationTreeCtrlData(0, CATALOG_DEVICE, record.info));

  // A category whose list is NULL gets no node at all.
  AppendCategory(root, "Music", IMAGE_MUSIC, CATALOG_MUSIC, record.music_list);
  AppendCategory(root, "Movies", IMAGE_MOVIE, CATALOG_MOVIE, record.movie_list);
  AppendCategory(root, "TV Shows", IMAGE_TV_SHOW, CATALOG_TV_SHOW, record.tv_show_list);
  AppendCategory(root, "Podcasts", IMAGE_PODCAST, CATALOG_PODCAST, record.podcast_list);
  AppendCategory(root, "Audiobooks", IMAGE_AUDIOBOOK, CATALOG_AUDIOBOOK,
                 record.audiobook_list);
  // Books and Playlists get a child per group, labelled from the group's "catalog" or "name" text.
  AppendGroups(root, "Books", IMAGE_BOOK, CATALOG_BOOK, CATALOG_SUB_BOOK, "catalog",
               record.book_list);
  AppendCategory(root, "Ringtones", IMAGE_RINGTONE, CATALOG_RINGTONE,
                 record.ringtone_list);
  AppendGroups(root, "Playlists", IMAGE_PLAYLIST, CATALOG_PLAYLIST,
               CATALOG_SUB_PLAYLIST, "name", record.playlist_list);
  AppendCategory(root, "Voice Memos", IMAGE_VOICE_MEMO, CATALOG_VOICE_MEMO,
                 record.voice_memo_list);
  AppendCategory(root, "Camera Roll", IMAGE_CAMERA_ROLL, CATALOG_CAMERA_ROLL,
                 record.camera_roll_list);
  // The picture views are refilled only when the device has that list, and the loader starts only
  // when the icon view exists.
  if (record.camera_roll_list) {
    RefillPictureViews(app.camera_roll_list_view_, app.camera_roll_icon_view_,
                       CATALOG_CAMERA_ROLL, record.camera_roll_list);
    // Without its view there is nothing to fill.
    if (app.camera_roll_icon_view_) StartLoader(new DoLoadCameraRollPicture);
  }
  AppendCategory(root, "Photos", IMAGE_PHOTO, CATALOG_PHOTO, record.photo_list);
  if (record.photo_list) {
    RefillPictureViews(app.photo_list_view_, app.photo_icon_view_, CATALOG_PHOTO,
                       record.photo_list);
    if (app.photo_icon_view_) StartLoader(new DoLoadPhotoPicture);
  }
  // A small device's pictures all go in now, a large one's over the next
  // turns of the loop; the loaders take the icons as they come.
  picture_fill_.Start();

  tree->ExpandAll();
  // The root is already the current item of a new tree, and selecting it
  // again raises no event: unselect first, so that its page is shown.
  tree->UnselectAll();
  tree->SelectItem(root, true);
}

// For example a count of 4294967301 stays whole in the label, while the node keeps its low 32
// bits, 5.
wxTreeItemId LeftPane::AppendNode(const wxTreeItemId& parent, const wxString& label,
                                  int image, uint64_t count, int catalog,
                                  plist_t plist) {
  // The node keeps the count cut to 32 bits; the label shows it whole.
  return wxGetApp().navigation_tree_ctrl_->AppendItem(
      parent, CountLabel(label, count), image, image,
      new NavigationTreeCtrlData(static_cast<int32_t>(count), catalog, plist));
}

// The count comes from the list's "number" entry.
void LeftPane::AppendCategory(const wxTreeItemId& root, const char* name, int image,
                              int catalog, plist_t list) {
  if (!list) return;
  AppendNode(root, name, image, PlistReader::GetUInt(list, "number"), catalog, list);
}

// The parent's count is the number of groups in the array, while each child's count is its own
// "number" entry.
void LeftPane::AppendGroups(const wxTreeItemId& root, const char* name, int image,
                            int catalog, int group_catalog, const char* group_key,
                            plist_t groups) {
  if (!groups) return;
  const uint32_t count = PlistReader::GetArraySize(groups);
  const wxTreeItemId node = AppendNode(root, name, image, count, catalog, groups);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t group = PlistReader::GetArrayElement(groups, i);
    AppendNode(node, PlistReader::GetString(group, group_key), image,
               PlistReader::GetUInt(group, "number"), group_catalog, group);
  }
}

// Either view may be NULL, and then only the other is refilled.
void LeftPane::RefillPictureViews(wxDataViewListCtrl* list, wxListView* view,
                                  int catalog, plist_t categoryList) {
  if (list) picture_fill_.RefillRows(list, categoryList, catalog);
  if (view) picture_fill_.RefillIcons(view, categoryList);
}

// Runs on every selection change, including the one the selection handler makes on the root.
void LeftPane::OnNavigationTreeCtrlChanged(wxTreeEvent& event) {
  wxTreeCtrl* tree = wxGetApp().navigation_tree_ctrl_;
  if (!event.GetItem().IsOk() || !tree) return;
  SetStatusText(wxEmptyString);
  NavigationTreeCtrlData* node =
      static_cast<NavigationTreeCtrlData*>(tree->GetItemData(event.GetItem()));
  // A node without data changes no page.
  if (!node) return;
  TrevantoApp& app = wxGetApp();
  switch (node->catalog_id_) {
    case CATALOG_DEVICE:
      // The info page is refilled from the root's device dictionary before it is shown.
      if (app.device_info_view_) app.device_info_view_->UpdateDeviceInfo(node->plist_);
      if (app.right_pane_) app.right_pane_->TQShowView(VIEW_DEVICE_INFO);
      break;
    case CATALOG_CAMERA_ROLL:
      if (app.right_pane_) app.right_pane_->TQShowView(VIEW_CAMERA_ROLL_ICON);
      if (app.tool_bar_ && app.camera_roll_icon_view_)
        app.tool_bar_->TQSetStatusHintWhenPictureCheck(app.camera_roll_icon_view_);
      break;
    case CATALOG_PHOTO:
      if (app.right_pane_) app.right_pane_->TQShowView(VIEW_PHOTO_ICON);
      if (app.tool_bar_ && app.photo_icon_view_)
        app.tool_bar_->TQSetStatusHintWhenPictureCheck(app.photo_icon_view_);
      break;
    // The range from music to voice memos also holds sub-books and sub-playlists; any other id
    // leaves the page as it is.
    default:
      if (node->catalog_id_ >= CATALOG_MUSIC && node->catalog_id_ <= CATALOG_VOICE_MEMO)
        ShowPublicCategory(node->catalog_id_, node->plist_);
      break;
  }
}

// The filter events stay unbound for the whole refill, which clears the public list, fills it by
// catalog, snapshots it and rebuilds the three filters from it.
void LeftPane::ShowPublicCategory(int catalog, plist_t plist) {
  TrevantoApp& app = wxGetApp();
  wxDataViewListCtrl* list = app.public_list_view_;
  // The refill must not tick rows or rebuild the list from the filters.
  if (app.device_content_view_) app.device_content_view_->UnBindFilterSelectionChangedEvent();
  if (list) {
    DeleteAllRows(list);
    switch (catalog) {
      case CATALOG_MUSIC: FillWithMusicList(list, plist); break;
      case CATALOG_MOVIE: FillWithMovieList(list, plist); break;
      case CATALOG_TV_SHOW: FillWithTVShowList(list, plist); break;
      case CATALOG_PODCAST: FillWithPodcastList(list, plist); break;
      case CATALOG_AUDIOBOOK: FillWithAudiobookList(list, plist); break;
      case CATALOG_BOOK: FillWithBookList(list, plist); break;
      case CATALOG_SUB_BOOK: FillWithSubBookList(list, plist); break;
      case CATALOG_RINGTONE: FillWithRingtoneList(list, plist); break;
      case CATALOG_PLAYLIST: FillWithPlaylistList(list, plist); break;
      case CATALOG_SUB_PLAYLIST: FillWithSubPlaylistList(list, plist); break;
      case CATALOG_VOICE_MEMO: FillWithVoiceMemoList(list, plist); break;
    }
    // Cleared before saving so the copy holds this catalog's rows only.
    AppData::public_list_view_copy_.Clear();
    SaveToPublicListViewCopy(list, AppData::public_list_view_copy_);
    wxDataViewListCtrl* const filters[] = {app.genre_filter_list_view_,
                                           app.artist_filter_list_view_,
                                           app.album_filter_list_view_};
    for (int i = 0; i < 3; ++i) {
      if (!filters[i]) continue;
      filters[i]->DeleteAllItems();
      // Genre, artist and album filters read columns 5, 6 and 7 of the public list.
      FillFilterListView(filters[i], list, 5 + i);
    }
  }
  if (app.device_content_view_) app.device_content_view_->BindFilterSelectionChangedEvent();
  if (app.right_pane_) app.right_pane_->TQShowView(VIEW_PUBLIC);
}

void LeftPane::OnNavigationTreeCtrlRightClick(wxTreeEvent& event) {
  wxTreeCtrl* tree = wxGetApp().navigation_tree_ctrl_;
  if (!event.GetItem().IsOk() || !tree) return;
  NavigationTreeCtrlData* node =
      static_cast<NavigationTreeCtrlData*>(tree->GetItemData(event.GetItem()));
  // The device root has no export menu.
  if (!node || node->catalog_id_ == CATALOG_DEVICE) return;
  wxMenu* menu = CreateNavigationPopupMenu(node->catalog_id_, node->plist_);
  // PopupMenu runs its own event loop, during which the tree may be destroyed, so a weak reference
  // tells whether it still exists.
  wxWeakRef<wxTreeCtrl> alive(tree);
  tree->PopupMenu(menu, wxDefaultPosition);
  // Deleting the menu also drops its binding and the data that binding owns.
  delete menu;
  // The frame may have gone while the menu was open.
  if (alive) TipAtPointer(alive);
}

wxMenu* LeftPane::CreateNavigationPopupMenu(int catalogId, void* plist) {
  static const char* const kTexts[] = {
      "Export All Music",      "Export All Movies",        "Export All TV Shows",
      "Export All Podcasts",   "Export All Audiobooks",    "Export All Books",
      "Export Selected Book",  "Export All Ringtones",     "Export All Playlists",
      "Export Selected Playlist", "Export All Voice Memos", "Export All Camera Roll",
      "Export All Photos"};
  wxMenu* menu = new wxMenu;
  // An id outside the exportable range gets an empty menu.
  if (catalogId < CATALOG_MUSIC || catalogId > CATALOG_PHOTO) return menu;
  // For example photos, catalog 13, get menu id 114; the text table follows catalog order from the
  // first id after the device's.
  const int id = 101 + catalogId;
  menu->Append(id, kTexts[catalogId - 1], wxEmptyString, wxITEM_NORMAL);
  ToolBar* tool_bar = wxGetApp().tool_bar_;
  if (tool_bar) {
    // The binding owns the data and deletes it with the menu.
    MenuItemData* data = NULL;
    // Only a sub-book or sub-playlist passes its group's dictionary, naming which one to export;
    // the others pass no data.
    if (catalogId == CATALOG_SUB_BOOK || catalogId == CATALOG_SUB_PLAYLIST)
      data = new MenuItemData(static_cast<plist_t>(plist));
    menu->Bind(wxEVT_COMMAND_MENU_SELECTED, &ToolBar::OnMenuExportCatalog, tool_bar, id,
               wxID_ANY, data);
  }
  return menu;
}
