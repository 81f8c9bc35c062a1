#include "window/client/left_pane.h"

#include <unordered_set>
#include <vector>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/wupdlock.h>

#include "app/trevanto_app.h"
#include "core/catalog_id.h"
#include "core/device/do_detect_device.h"
#include "core/device/do_load_picture.h"
#include "core/device/plist_reader.h"
#include "core/handshake.h"
#include "core/thread_event_id.h"
#include "core/tq_string_helper.h"
#include "core/workers.h"
#include "platform/desktop/chooser_text.h"
#include "window/base/image_util.h"
#include "window/client/detection_warning.h"
#include "window/client/device_content_view.h"
#include "window/client/device_info_view.h"
#include "window/client/picture_attempts.h"
#include "window/client/picture_icon_view.h"
#include "window/client/right_pane.h"
#include "window/client/status_bar.h"
#include "window/tool/tool_bar.h"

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

const char kPlaceholderImage[] = "image/client/picture-view/unload_picture.png";

wxBitmap NavigationIcon(int image) {
  return ImageUtil::GetBitmapResource(kNavigationImages[image], wxBITMAP_TYPE_PNG);
}

// The public list's category icon of each catalog 1-11.
int CatalogImage(int catalog) {
  static const int kImages[] = {
      0,         IMAGE_MUSIC,    IMAGE_MOVIE, IMAGE_TV_SHOW,  IMAGE_PODCAST,
      IMAGE_AUDIOBOOK, IMAGE_BOOK, IMAGE_BOOK, IMAGE_RINGTONE, IMAGE_PLAYLIST,
      IMAGE_PLAYLIST, IMAGE_VOICE_MEMO};
  return kImages[catalog];
}

wxVariant BitmapValue(const wxBitmap& bitmap) {
  wxVariant value;
  value << bitmap;
  return value;
}

wxString CountLabel(const wxString& name, uint64_t count) {
  return wxString::Format("%s (%llu)", name, static_cast<unsigned long long>(count));
}

}  // namespace

LeftPane::LeftPane(wxBitmap* background, wxWindow* parent, int id,
                   const wxPoint& pos, const wxSize& size)
    : selection_combo_box_(NULL),
      refresh_button_(NULL),
      navigation_tree_ctrl_(NULL),
      navigation_image_list_(NULL),
      background_(background),
      right_press_(false) {
  wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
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
  app.selection_combo_box_ = selection_combo_box_;
  // A long device name is shown shortened, whole in the tool tip, and never
  // pushes the Refresh button out of the pane.
  ChooserText::AllowNarrow(selection_combo_box_);
  selection_combo_box_->Bind(wxEVT_SIZE, &LeftPane::OnChooserSize, this);

  refresh_button_ = new wxButton(this, ID_REFRESH_BUTTON, "Refresh", wxDefaultPosition,
                                 wxSize(60, 25), 0, wxDefaultValidator, "button");
  row->Add(refresh_button_, 0, wxEXPAND | wxLEFT, 5);
  app.refresh_button_ = refresh_button_;

  navigation_tree_ctrl_ =
      new wxTreeCtrl(this, ID_NAVIGATION_TREE_CTRL, wxDefaultPosition, wxDefaultSize,
                     wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT, wxDefaultValidator,
                     "treeCtrl");
  app.navigation_tree_ctrl_ = navigation_tree_ctrl_;

  navigation_image_list_ = new wxImageList(16, 16, true, 1);
  for (const char* name : kNavigationImages) {
    navigation_image_list_->Add(ImageUtil::GetBitmapResource(name, wxBITMAP_TYPE_PNG),
                                wxNullBitmap);
  }
  navigation_tree_ctrl_->AssignImageList(navigation_image_list_);
  // GTK's tree selects the item under a right click; the popup is for that
  // node only and must not switch the page the user is browsing.
  // The tree selects during its own handling of the press, which comes
  // after this binding; the popup's loop runs inside it too.
  navigation_tree_ctrl_->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
    right_press_ = true;
    event.Skip();
    CallAfter([this] { right_press_ = false; });
  });
  navigation_tree_ctrl_->Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& event) {
    if (right_press_) event.Veto();
  });

  column->Add(navigation_tree_ctrl_, 1, wxEXPAND | wxLEFT, 2);
  column->AddSpacer(5);
}

LeftPane::~LeftPane() {
  delete background_;
  background_ = NULL;
}

void LeftPane::SetStatusText(const wxString& text) {
  StatusBar* status_bar = wxGetApp().status_bar_;
  if (status_bar && status_bar->label_) status_bar->label_->SetLabel(text);
}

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

void LeftPane::TQDetectDevice() {
  TrevantoApp& app = wxGetApp();
  EnableScanControls(false);
  if (app.right_pane_) app.right_pane_->TQShowView(VIEW_NO_DEVICE);
  SetStatusText("Detecting ...");
  if (app.navigation_tree_ctrl_) app.navigation_tree_ctrl_->DeleteAllItems();
  if (app.selection_combo_box_ && app.selection_combo_box_->GetCount() > 0)
    app.selection_combo_box_->Clear();
  ShowChosenName();

  wxThread* thread = new DoDetectDevice(&ShowDetectionWarning);
  if (thread->Create() == wxTHREAD_NO_ERROR && thread->Run() == wxTHREAD_NO_ERROR)
    return;
  // A detached thread that never ran is still ours to delete.
  delete thread;
  EnableScanControls(true);
  SetStatusText(wxEmptyString);
}

void LeftPane::StartLoader(wxThread* loader) {
  if (loader->Create() == wxTHREAD_NO_ERROR && loader->Run() == wxTHREAD_NO_ERROR) return;
  // A detached thread that never ran is still ours to delete.
  delete loader;
}

void LeftPane::OnRefreshButtonClicked(wxCommandEvent& event) { TQDetectDevice(); }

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

void LeftPane::OnChooserSize(wxSizeEvent& event) {
  event.Skip();
  // The field has its new width once the toolkit has laid it out.
  CallAfter(&LeftPane::ShowChosenName);
}

void LeftPane::OnDetectDeviceCompleted(wxThreadEvent& event) {
  TrevantoApp& app = wxGetApp();
  wxComboBox* chooser = app.selection_combo_box_;
  {
    wxMutexLocker lock(AppData::current_device_list_lock_);
    const CurrentDeviceList& list = AppData::current_device_list_;
    const int count = list.count < CurrentDeviceList::kMaxRecords
                          ? list.count
                          : CurrentDeviceList::kMaxRecords;
    for (int i = 0; i < count && chooser; ++i) {
      const DeviceRecord& record = list.records[i];
      if (!record.connected) continue;
      chooser->Append(record.name, new SelectionComboBoxData(record, i));
    }
  }

  if (chooser && chooser->GetCount() > 0) {
    // The chooser sorts its entries: entry 0 is the name that sorts first.
    chooser->SetSelection(0);
    wxCommandEvent selected(wxEVT_COMMAND_COMBOBOX_SELECTED, ID_SELECTION_COMBO_BOX);
    selected.SetInt(0);
    ProcessEvent(selected);
  }

  SetStatusText(wxEmptyString);
  EnableScanControls(true);
}

void LeftPane::OnSelectionComboBoxSelected(wxCommandEvent& event) {
  // Running thumbnail loaders end at their next generation test.
  Workers::MoveLoaderGenerations();
  TrevantoApp& app = wxGetApp();
  wxComboBox* chooser = app.selection_combo_box_;
  if (!chooser || event.GetInt() < 0 ||
      static_cast<unsigned int>(event.GetInt()) >= chooser->GetCount())
    return;
  SelectionComboBoxData* data =
      static_cast<SelectionComboBoxData*>(chooser->GetClientObject(event.GetInt()));
  if (!data) return;
  {
    wxMutexLocker lock(AppData::current_device_list_lock_);
    AppData::current_device_list_.current = data->index_;
  }
  ShowChosenName();
  wxTreeCtrl* tree = app.navigation_tree_ctrl_;
  if (!tree) return;
  const DeviceRecord& record = data->record_;
  tree->DeleteAllItems();
  const int device_image = DeviceInfoView::GetDeviceType(record.info);
  const wxTreeItemId root =
      tree->AddRoot(record.name, device_image, device_image,
                    new NavigationTreeCtrlData(0, CATALOG_DEVICE, record.info));

  AppendCategory(root, "Music", IMAGE_MUSIC, CATALOG_MUSIC, record.music_list);
  AppendCategory(root, "Movies", IMAGE_MOVIE, CATALOG_MOVIE, record.movie_list);
  AppendCategory(root, "TV Shows", IMAGE_TV_SHOW, CATALOG_TV_SHOW, record.tv_show_list);
  AppendCategory(root, "Podcasts", IMAGE_PODCAST, CATALOG_PODCAST, record.podcast_list);
  AppendCategory(root, "Audiobooks", IMAGE_AUDIOBOOK, CATALOG_AUDIOBOOK,
                 record.audiobook_list);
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

  tree->ExpandAll();
  // The root is already the current item of a new tree, and selecting it
  // again raises no event: unselect first, so that its page is shown.
  tree->UnselectAll();
  tree->SelectItem(root, true);
}

wxTreeItemId LeftPane::AppendNode(const wxTreeItemId& parent, const wxString& label,
                                  int image, uint64_t count, int catalog,
                                  plist_t plist) {
  // The node keeps the count cut to 32 bits; the label shows it whole.
  return wxGetApp().navigation_tree_ctrl_->AppendItem(
      parent, CountLabel(label, count), image, image,
      new NavigationTreeCtrlData(static_cast<int32_t>(count), catalog, plist));
}

void LeftPane::AppendCategory(const wxTreeItemId& root, const char* name, int image,
                              int catalog, plist_t list) {
  if (!list) return;
  AppendNode(root, name, image, PlistReader::GetUInt(list, "number"), catalog, list);
}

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

void LeftPane::RefillPictureViews(wxDataViewListCtrl* list, wxListView* view,
                                  int catalog, plist_t categoryList) {
  if (list) {
    DeleteAllRows(list);
    if (catalog == CATALOG_CAMERA_ROLL)
      FillWithCameraRollList(list, categoryList);
    else
      FillWithPhotoList(list, categoryList);
  }
  if (view) {
    DeleteIconRecords(view);
    view->DeleteAllItems();
    if (wxImageList* images = view->GetImageList(wxIMAGE_LIST_NORMAL)) images->RemoveAll();
    FillWithPictureList(view, categoryList);
  }
}

void LeftPane::OnNavigationTreeCtrlChanged(wxTreeEvent& event) {
  wxTreeCtrl* tree = wxGetApp().navigation_tree_ctrl_;
  if (!event.GetItem().IsOk() || !tree) return;
  SetStatusText(wxEmptyString);
  NavigationTreeCtrlData* node =
      static_cast<NavigationTreeCtrlData*>(tree->GetItemData(event.GetItem()));
  if (!node) return;
  TrevantoApp& app = wxGetApp();
  switch (node->catalog_id_) {
    case CATALOG_DEVICE:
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
    default:
      if (node->catalog_id_ >= CATALOG_MUSIC && node->catalog_id_ <= CATALOG_VOICE_MEMO)
        ShowPublicCategory(node->catalog_id_, node->plist_);
      break;
  }
}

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
    AppData::public_list_view_copy_.Clear();
    SaveToPublicListViewCopy(list, AppData::public_list_view_copy_);
    wxDataViewListCtrl* const filters[] = {app.genre_filter_list_view_,
                                           app.artist_filter_list_view_,
                                           app.album_filter_list_view_};
    for (int i = 0; i < 3; ++i) {
      if (!filters[i]) continue;
      filters[i]->DeleteAllItems();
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
  if (!node || node->catalog_id_ == CATALOG_DEVICE) return;
  wxMenu* menu = CreateNavigationPopupMenu(node->catalog_id_, node->plist_);
  tree->PopupMenu(menu, wxDefaultPosition);
  delete menu;
}

wxMenu* LeftPane::CreateNavigationPopupMenu(int catalogId, void* plist) {
  static const char* const kTexts[] = {
      "Export All Music",      "Export All Movies",        "Export All TV Shows",
      "Export All Podcasts",   "Export All Audiobooks",    "Export All Books",
      "Export Selected Book",  "Export All Ringtones",     "Export All Playlists",
      "Export Selected Playlist", "Export All Voice Memos", "Export All Camera Roll",
      "Export All Photos"};
  wxMenu* menu = new wxMenu;
  if (catalogId < CATALOG_MUSIC || catalogId > CATALOG_PHOTO) return menu;
  const int id = 101 + catalogId;
  menu->Append(id, kTexts[catalogId - 1], wxEmptyString, wxITEM_NORMAL);
  ToolBar* tool_bar = wxGetApp().tool_bar_;
  if (tool_bar) {
    // The binding owns the data and deletes it with the menu.
    MenuItemData* data = NULL;
    if (catalogId == CATALOG_SUB_BOOK || catalogId == CATALOG_SUB_PLAYLIST)
      data = new MenuItemData(static_cast<plist_t>(plist));
    menu->Bind(wxEVT_COMMAND_MENU_SELECTED, &ToolBar::OnMenuExportCatalog, tool_bar, id,
               wxID_ANY, data);
  }
  return menu;
}

// --- media list fillers ---

wxString LeftPane::GetPictureDisplayName(const wxString& path) {
  wxString name = path;
  name.Replace("\\", "/");
  name = name.AfterLast('/');
  const int dot = name.Find('.', true);
  if (dot > 0) name.Truncate(dot);
  return name;
}

void LeftPane::FillPublicRows(wxDataViewListCtrl* list, plist_t group, int catalog,
                              const wxBitmap& icon, const wxString& group_name) {
  std::vector<wxDataViewListStoreLine*> lines;
  MakePublicRows(lines, group, catalog, BitmapValue(icon), group_name);
  AppendRows(list, lines);
}

void LeftPane::MakePublicRows(std::vector<wxDataViewListStoreLine*>& lines, plist_t group,
                              int catalog, const wxVariant& icon_value,
                              const wxString& group_name) {
  const bool book = catalog == CATALOG_BOOK || catalog == CATALOG_SUB_BOOK;
  const bool memo = catalog == CATALOG_VOICE_MEMO;
  const uint32_t count = PlistReader::GetItemCount(group);
  lines.reserve(lines.size() + count);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t item = PlistReader::GetItem(group, i);
    const uint64_t size = book ? 0 : PlistReader::GetUInt(item, "size");
    wxString title;
    if (memo) title = PlistReader::GetString(item, "name");
    if (title.empty()) title = PlistReader::GetString(item, "title");

    PublicListViewData* data = new PublicListViewData(catalog, size);
    data->path_ = PlistReader::GetString(item, "path");
    data->group_name_ = group_name;
    lines.push_back(new wxDataViewListStoreLine(reinterpret_cast<wxUIntPtr>(data)));
    // Made in the row itself: a copy would cost a second set of values.
    wxVector<wxVariant>& values = lines.back()->m_values;
    values.reserve(8);
    values.push_back(wxVariant(false));
    values.push_back(icon_value);
    values.push_back(wxVariant(title));
    if (book) {
      // A book's time is the device's own text; its size is not listed.
      values.push_back(wxVariant(PlistReader::GetString(item, "time")));
      values.push_back(wxVariant(wxString()));
    } else {
      values.push_back(wxVariant(
          TQStringHelper::GetTimeFromMilliseconds(PlistReader::GetUInt(item, "time"))));
      values.push_back(wxVariant(TQStringHelper::GetCapacityFromBytes(size)));
    }
    if (memo) {
      for (int c = 0; c < 3; ++c) values.push_back(wxVariant(wxString()));
    } else {
      values.push_back(wxVariant(PlistReader::GetString(item, "genre")));
      values.push_back(wxVariant(PlistReader::GetString(item, "artist")));
      values.push_back(wxVariant(PlistReader::GetString(item, "album")));
    }
  }
}

void LeftPane::FillGroupRows(wxDataViewListCtrl* list, plist_t groups, int catalog,
                             const wxBitmap& icon, const char* name_key) {
  const wxVariant icon_value = BitmapValue(icon);
  std::vector<wxDataViewListStoreLine*> lines;
  const uint32_t count = PlistReader::GetArraySize(groups);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t group = PlistReader::GetArrayElement(groups, i);
    MakePublicRows(lines, group, catalog, icon_value, PlistReader::GetString(group, name_key));
  }
  // All groups in one append: each append makes the list take in all its
  // rows again, so one per group costs a whole refill per group.
  AppendRows(list, lines);
}

namespace {
wxBitmap PublicIcon(int catalog) { return NavigationIcon(CatalogImage(catalog)); }
}  // namespace

void LeftPane::FillWithMusicList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_MUSIC, PublicIcon(CATALOG_MUSIC), wxString());
}

void LeftPane::FillWithMovieList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_MOVIE, PublicIcon(CATALOG_MOVIE), wxString());
}

void LeftPane::FillWithTVShowList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_TV_SHOW, PublicIcon(CATALOG_TV_SHOW),
                 wxString());
}

void LeftPane::FillWithPodcastList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_PODCAST, PublicIcon(CATALOG_PODCAST),
                 wxString());
}

void LeftPane::FillWithAudiobookList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_AUDIOBOOK, PublicIcon(CATALOG_AUDIOBOOK),
                 wxString());
}

void LeftPane::FillWithBookList(wxDataViewListCtrl* list, void* groups) {
  FillGroupRows(list, groups, CATALOG_BOOK, PublicIcon(CATALOG_BOOK), "catalog");
}

void LeftPane::FillWithSubBookList(wxDataViewListCtrl* list, void* group) {
  FillPublicRows(list, group, CATALOG_SUB_BOOK, PublicIcon(CATALOG_SUB_BOOK),
                 PlistReader::GetString(group, "catalog"));
}

void LeftPane::FillWithRingtoneList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_RINGTONE, PublicIcon(CATALOG_RINGTONE),
                 wxString());
}

void LeftPane::FillWithPlaylistList(wxDataViewListCtrl* list, void* groups) {
  FillGroupRows(list, groups, CATALOG_PLAYLIST, PublicIcon(CATALOG_PLAYLIST), "name");
}

void LeftPane::FillWithSubPlaylistList(wxDataViewListCtrl* list, void* group) {
  FillPublicRows(list, group, CATALOG_SUB_PLAYLIST, PublicIcon(CATALOG_SUB_PLAYLIST),
                 PlistReader::GetString(group, "name"));
}

void LeftPane::FillWithVoiceMemoList(wxDataViewListCtrl* list, void* categoryList) {
  FillPublicRows(list, categoryList, CATALOG_VOICE_MEMO, PublicIcon(CATALOG_VOICE_MEMO),
                 wxString());
}

void LeftPane::FillPictureRows(wxDataViewListCtrl* list, plist_t categoryList,
                               const char* icon_name) {
  const wxVariant icon =
      BitmapValue(ImageUtil::GetBitmapResource(icon_name, wxBITMAP_TYPE_PNG));
  const uint32_t count = PlistReader::GetItemCount(categoryList);
  std::vector<wxDataViewListStoreLine*> lines;
  lines.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t item = PlistReader::GetItem(categoryList, i);
    const uint64_t size = PlistReader::GetUInt(item, "size");
    const wxString path = PlistReader::GetString(item, "path");
    lines.push_back(new wxDataViewListStoreLine(
        reinterpret_cast<wxUIntPtr>(new PictureListViewData(size, path))));
    wxVector<wxVariant>& values = lines.back()->m_values;
    values.reserve(5);
    values.push_back(wxVariant(false));
    values.push_back(icon);
    values.push_back(wxVariant(GetPictureDisplayName(path)));
    values.push_back(wxVariant(PlistReader::GetString(item, "time")));
    values.push_back(wxVariant(TQStringHelper::GetCapacityFromBytes(size)));
  }
  AppendRows(list, lines);
}

void LeftPane::FillWithCameraRollList(wxDataViewListCtrl* list, void* categoryList) {
  FillPictureRows(list, categoryList, kNavigationImages[IMAGE_CAMERA_ROLL]);
}

void LeftPane::FillWithPhotoList(wxDataViewListCtrl* list, void* categoryList) {
  FillPictureRows(list, categoryList, kNavigationImages[IMAGE_PHOTO]);
}

void LeftPane::FillWithPictureList(wxListView* view, void* categoryList) {
  wxImageList* images = view->GetImageList(wxIMAGE_LIST_NORMAL);
  wxBitmap placeholder = ImageUtil::GetBitmapResource(kPlaceholderImage, wxBITMAP_TYPE_PNG);
  const uint32_t count = PlistReader::GetItemCount(categoryList);
  // No repaint per item: the view lays the icons out once, afterwards.
  wxWindowUpdateLocker frozen(view);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t item = PlistReader::GetItem(categoryList, i);
    PictureIconViewData* data = new PictureIconViewData;
    // An entry of its own, so that its thumbnail can replace it alone.
    data->image_index_ = images ? images->Add(placeholder) : -1;
    // The list's own copy from the first entry on, with the mask the list
    // gives a picture without alpha: every further entry shares that one
    // bitmap until a thumbnail replaces it, instead of the list making a
    // masked copy for each.
    if (i == 0 && data->image_index_ >= 0) placeholder = images->GetBitmap(data->image_index_);
    data->file_size_ = PlistReader::GetUInt(item, "size");
    data->path_ = PlistReader::GetString(item, "path");
    data->display_name_ = GetPictureDisplayName(data->path_);
    view->InsertItem(i, data->image_index_);
    view->SetItemPtrData(i, reinterpret_cast<wxUIntPtr>(data));
  }
  // No item of this fill has had its attempt yet.
  view->SetClientObject(new PictureAttempts(view->GetItemCount()));
}

// --- public list snapshot and filter lists ---

void LeftPane::SaveToPublicListViewCopy(wxDataViewListCtrl* list, PublicListViewCopy& copy) {
  wxDataViewListStore* store = list->GetStore();
  for (unsigned int row = 0; row < store->GetItemCount(); ++row) {
    PublicListViewCopyItem* saved = new PublicListViewCopyItem;
    wxVariant value;
    store->GetValueByRow(value, row, 0);
    saved->checked_ = value.GetBool();
    store->GetValueByRow(value, row, 1);
    saved->icon_ << value;
    wxString* const texts[] = {&saved->title_, &saved->time_,   &saved->size_,
                               &saved->genre_, &saved->artist_, &saved->album_};
    for (int c = 0; c < 6; ++c) {
      store->GetValueByRow(value, row, 2 + c);
      *texts[c] = value.GetString();
    }
    const PublicListViewData* data = reinterpret_cast<const PublicListViewData*>(
        store->GetItemData(store->GetItem(row)));
    if (data) {
      saved->catalog_id_ = data->catalog_id_;
      saved->file_size_ = data->file_size_;
      saved->path_ = data->path_;
      saved->group_name_ = data->group_name_;
    }
    copy.Append(saved);
  }
}

void LeftPane::FillFilterListView(wxDataViewListCtrl* filter, wxDataViewListCtrl* list,
                                  int column) {
  wxVector<wxVariant> all;
  all.push_back(wxVariant(wxString("(All)")));
  filter->AppendItem(all);
  // The texts the filter holds, so that a large category does not search
  // the filter once per row; the same exact comparison as HasItemInListView.
  std::unordered_set<std::wstring> listed;
  for (int row = 0; row < filter->GetItemCount(); ++row)
    listed.insert(filter->GetTextValue(row, 0).ToStdWstring());
  wxDataViewListStore* store = list->GetStore();
  for (unsigned int row = 0; row < store->GetItemCount(); ++row) {
    wxVariant value;
    store->GetValueByRow(value, row, column);
    if (!listed.insert(value.GetString().ToStdWstring()).second) continue;
    wxVector<wxVariant> entry;
    entry.push_back(value);
    filter->AppendItem(entry);
  }
}

bool LeftPane::HasItemInListView(wxString value, wxDataViewListCtrl* list, int column) {
  for (int row = 0; row < list->GetItemCount(); ++row) {
    if (list->GetTextValue(row, column) == value) return true;
  }
  return false;
}

// --- thumbnail hand-off ---

PictureAttempts* LeftPane::Attempts(wxListView* view) {
  PictureAttempts* attempts = dynamic_cast<PictureAttempts*>(view->GetClientObject());
  // Items inserted or removed since the fill: start over from the records.
  if (!attempts || attempts->count() != view->GetItemCount()) {
    attempts = new PictureAttempts(view->GetItemCount());
    view->SetClientObject(attempts);
  }
  return attempts;
}

long LeftPane::GetFirstInvisibleItem(wxListView* view, long start) {
  if (start < 0) return -1;
  PictureAttempts* attempts = Attempts(view);
  for (long i = attempts->FirstPendingFrom(start); i >= 0; i = attempts->FirstPendingFrom(i)) {
    ++picture_visits_;
    const PictureIconViewData* data =
        reinterpret_cast<const PictureIconViewData*>(view->GetItemData(i));
    if (data && !data->loaded_) return i;
    // The record is the truth: one marked attempted elsewhere, or an item
    // without a record, is passed from now on.
    attempts->Mark(i);
  }
  return -1;
}

bool LeftPane::IsAllPictureShow(wxListView* view) {
  return GetFirstInvisibleItem(view, 0) < 0;
}

namespace {

bool IsCurrentGeneration(int generation, const int& counter, wxMutex& lock) {
  wxMutexLocker count(lock);
  return generation == counter;
}

// Once the handshakes are closed a waiting loader has given up and its
// record is gone, though its event may still be queued.
LoadPictureInfo* LiveRecord(const wxThreadEvent& event) {
  if (Handshake::IsClosed()) return NULL;
  return LoadPictureInfo::FromEvent(event);
}

}  // namespace

long LeftPane::FirstVisibleItem(wxListView* view) {
  // The registry's icon views are the picture icon views the content view builds.
  return static_cast<PictureIconView*>(view)->TQGetFirstVisibleItem();
}

void LeftPane::AnswerPictureRequest(wxThreadEvent& event, const int& counter,
                                    wxMutex& lock, wxListView* view,
                                    int content_view) {
  HandshakeReply reply(event);
  LoadPictureInfo* info = LiveRecord(event);
  if (!info) return;
  // A stale loader ends at its own test; its record stays as sent.
  if (!IsCurrentGeneration(info->generation_, counter, lock)) return;
  TrevantoApp& app = wxGetApp();
  // Without the views there is nothing to fill: a record left as sent
  // would send the loader round and round with an empty path.
  if (!view || !app.right_pane_ || !app.device_content_view_ || IsAllPictureShow(view)) {
    info->stop_ = true;
    return;
  }
  info->stop_ = false;
  long next = -1;
  // The icons the user sees come first, then those after them.
  if (app.right_pane_->TQIsShown(VIEW_DEVICE_CONTENT) &&
      app.device_content_view_->TQIsShown(content_view))
    next = GetFirstInvisibleItem(view, FirstVisibleItem(view));
  if (next < 0) next = GetFirstInvisibleItem(view, 0);
  const PictureIconViewData* data =
      next < 0 ? NULL : reinterpret_cast<const PictureIconViewData*>(view->GetItemData(next));
  if (!data) {
    info->stop_ = true;
    return;
  }
  info->skip_ = false;
  info->index_ = static_cast<int>(next);
  info->path_ = data->path_;
}

void LeftPane::PutThumbnail(wxThreadEvent& event, const int& counter, wxMutex& lock,
                            wxListView* view) {
  HandshakeReply reply(event);
  LoadPictureInfo* info = LiveRecord(event);
  if (!info || !view) return;
  // A late thumbnail of an earlier fill would land on another picture.
  if (!IsCurrentGeneration(info->generation_, counter, lock)) return;
  if (info->index_ < 0 || info->index_ >= view->GetItemCount()) return;
  PictureIconViewData* data =
      reinterpret_cast<PictureIconViewData*>(view->GetItemData(info->index_));
  if (!data) return;
  // Attempted, with or without a thumbnail: never asked for again.
  data->loaded_ = true;
  Attempts(view)->Mark(info->index_);
  if (!info->loaded_ || !info->image_.IsOk()) return;
  wxImageList* images = view->GetImageList(wxIMAGE_LIST_NORMAL);
  if (!images || data->image_index_ < 0 || data->image_index_ >= images->GetImageCount())
    return;
  images->Replace(data->image_index_, wxBitmap(info->image_, -1), wxNullBitmap);
  view->RefreshItem(info->index_);
}

void LeftPane::OnGetLoadCameraRollPictureInfo(wxThreadEvent& event) {
  AnswerPictureRequest(event, AppData::load_camera_roll_picture_count_,
                       AppData::load_camera_roll_picture_count_lock_,
                       wxGetApp().camera_roll_icon_view_, CONTENT_VIEW_CAMERA_ROLL_ICON);
}

void LeftPane::OnUpdateCameraRollIconView(wxThreadEvent& event) {
  PutThumbnail(event, AppData::load_camera_roll_picture_count_,
               AppData::load_camera_roll_picture_count_lock_,
               wxGetApp().camera_roll_icon_view_);
}

void LeftPane::OnGetLoadPhotoPictureInfo(wxThreadEvent& event) {
  AnswerPictureRequest(event, AppData::load_photo_picture_count_,
                       AppData::load_photo_picture_count_lock_, wxGetApp().photo_icon_view_,
                       CONTENT_VIEW_PHOTO_ICON);
}

void LeftPane::OnUpdatePhotoIconView(wxThreadEvent& event) {
  PutThumbnail(event, AppData::load_photo_picture_count_,
               AppData::load_photo_picture_count_lock_, wxGetApp().photo_icon_view_);
}
