/*
 * Builds the tool strip and connects it to the program's commands. The event table sends menu,
 * button, search field and export thread events to ToolBar handlers. The constructor lays out,
 * left to right, the menu bar, the Export button, a stretch spacer, the two view buttons and the
 * search field, and it creates the four menus. The destructor first detaches the ToolBar from a
 * running export's dialog, then destroys the children before it frees the background bitmap. The
 * enable and disable methods switch groups of these controls on and off together.
 */
#include "window/tool/tool_bar.h"

#include <wx/bitmap.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>

#include "app/trevanto_app.h"
#include "window/base/image_util.h"
#include "window/base/tq_button.h"
#include "window/base/tq_menu_bar.h"

// EVT_TEXT and EVT_TEXT_ENTER both go to OnSearchEntrySearch, so every keystroke refilters, as do
// Enter and the search button. The two EVT_MENU_RANGE lines depend on the export ids and the
// folder ids each being contiguous; an id added outside a range gets no handler. Help, Purchase
// and Support Center share one handler, and only the event's id tells them apart.
wxBEGIN_EVENT_TABLE(ToolBar, wxPanel)
  EVT_BUTTON(ID_EXPORT_BUTTON, ToolBar::OnExportButtonClicked)
  EVT_BUTTON(ID_LIST_VIEW_BUTTON, ToolBar::OnListViewButtonClicked)
  EVT_BUTTON(ID_FILTER_VIEW_BUTTON, ToolBar::OnFilterViewButtonClicked)
  EVT_SEARCHCTRL_SEARCH_BTN(ID_SEARCH_ENTRY, ToolBar::OnSearchEntrySearch)
  EVT_SEARCHCTRL_CANCEL_BTN(ID_SEARCH_ENTRY, ToolBar::OnSearchEntryCancel)
  EVT_TEXT_ENTER(ID_SEARCH_ENTRY, ToolBar::OnSearchEntrySearch)
  EVT_TEXT(ID_SEARCH_ENTRY, ToolBar::OnSearchEntrySearch)
  EVT_MENU_RANGE(ID_MENU_EXPORT_MUSIC, ID_MENU_EXPORT_PHOTO,
                 ToolBar::OnMenuExportCatalog)
  EVT_MENU_RANGE(ID_MENU_OPEN_MUSIC_FOLDER, ID_MENU_OPEN_PHOTO_FOLDER,
                 ToolBar::OnMenuOpenDefaultFolder)
  EVT_MENU(ID_MENU_QUIT, ToolBar::OnMenuQuit)
  EVT_MENU(ID_MENU_CHECK_ALL, ToolBar::OnMenuCheckAll)
  EVT_MENU(ID_MENU_INVERSE_CHECKED, ToolBar::OnMenuInverseChecked)
  EVT_MENU(ID_MENU_CLEAR_CHECKED, ToolBar::OnMenuClearChecked)
  EVT_MENU(ID_MENU_EXPORT_CHECKED, ToolBar::OnMenuExportChecked)
  EVT_MENU(ID_MENU_OPTION, ToolBar::OnMenuOption)
  EVT_MENU(ID_MENU_HELP, ToolBar::OnMenuGotoOnLine)
  EVT_MENU(ID_MENU_PURCHASE, ToolBar::OnMenuGotoOnLine)
  EVT_MENU(ID_MENU_SUPPORT_CENTER, ToolBar::OnMenuGotoOnLine)
  EVT_MENU(ID_MENU_CHECK_FOR_UPDATE, ToolBar::OnCheckForUpdate)
  EVT_MENU(ID_MENU_ABOUT, ToolBar::OnMenuAbout)
  EVT_THREAD(ID_UPDATE_CURRENT_EXPORT_FILE, ToolBar::OnUpdateCurrentExportFile)
  EVT_THREAD(ID_UPDATE_CURRENT_PROGRESS_STEP, ToolBar::OnUpdateProgressStep)
  EVT_THREAD(ID_SHOW_FILE_EXIST_DIALOG, ToolBar::OnShowFileExistDialog)
  EVT_THREAD(ID_EXPORT_COMPLETE, ToolBar::OnExportComplete)
wxEND_EVENT_TABLE()

namespace {

// `name` includes the extension; the file is looked up under image/tool/.
wxBitmap* ToolBitmap(const char* name) {
  return ImageUtil::GetBitmapResourceP(wxString("image/tool/") + name,
                                       wxBITMAP_TYPE_PNG);
}

// A skinned button whose faces are "image/tool/<stem>_normal|hover|pressed.png".
TQButton* CreateToolButton(wxBitmap* background, wxWindow* parent, int id,
                           const char* stem) {
  // All three faces share one stem, so a new button needs all three PNGs under the same stem.
  const wxString base = wxString("image/tool/") + stem;
  wxBitmap* normal =
      ImageUtil::GetBitmapResourceP(base + "_normal.png", wxBITMAP_TYPE_PNG);
  wxBitmap* hover =
      ImageUtil::GetBitmapResourceP(base + "_hover.png", wxBITMAP_TYPE_PNG);
  wxBitmap* pressed =
      ImageUtil::GetBitmapResourceP(base + "_pressed.png", wxBITMAP_TYPE_PNG);
  return new TQButton(background, normal, hover, pressed, parent, id,
                      wxDefaultPosition, NULL, NULL);
}

// Appends the menu button of `menu` with the faces
// "image/tool/<stem>_normal|activate|hover.png".
void AppendMenuButton(TQMenuBar* bar, int id, wxMenu* menu, const char* stem) {
  const wxString base = wxString("image/tool/") + stem;
  // Loaded hover first, then activate, then normal.
  wxBitmap* hover =
      ImageUtil::GetBitmapResourceP(base + "_hover.png", wxBITMAP_TYPE_PNG);
  wxBitmap* activate =
      ImageUtil::GetBitmapResourceP(base + "_activate.png", wxBITMAP_TYPE_PNG);
  wxBitmap* normal =
      ImageUtil::GetBitmapResourceP(base + "_normal.png", wxBITMAP_TYPE_PNG);
  // The bitmaps go in as normal, activate, hover, which is not the order they were loaded in.
  bar->TQAppendMenuButton(id, menu, normal, activate, hover, NULL);
}

}  // namespace

// Every pointer starts NULL and is set only as its control is built. export_news_ takes this
// window as its owner, so its timer events come here.
ToolBar::ToolBar(wxBitmap* background, wxWindow* parent, wxWindowID id,
                 const wxPoint& pos, const wxSize& size)
    : file_menu_(NULL),
      edit_menu_(NULL),
      advanced_menu_(NULL),
      help_menu_(NULL),
      export_button_(NULL),
      list_view_button_(NULL),
      filter_view_button_(NULL),
      search_entry_(NULL),
      background_(background),
      hint_kind_(HINT_NONE),
      hint_queued_(false),
      hint_recounts_(0),
      export_news_(this) {
  // The base is built in two steps, and Create must run before any child names this window as its
  // parent.
  Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  // With a NULL background no bitmap is set, but the buttons are still handed the NULL pointer.
  if (background_ != NULL) SetBackgroundBitmap(*background_);
  // Bound by the timer's own id, so only export_news_ reaches OnExportNews.
  Bind(wxEVT_TIMER, &ToolBar::OnExportNews, this, export_news_.GetId());

  wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
  // The panel owns the sizer from here on.
  SetSizer(sizer);

  // CreateMenuBar also fills file_menu_ through help_menu_, so they are non-NULL once the
  // constructor returns.
  sizer->Add(CreateMenuBar(), 0, wxALIGN_CENTER_VERTICAL, 0);
  sizer->AddSpacer(20);

  export_button_ = CreateToolButton(background_, this, ID_EXPORT_BUTTON, "export");
  export_button_->SetToolTip("Export Checked");
  sizer->Add(export_button_, 0, wxALIGN_CENTER_VERTICAL, 0);

  // Takes all spare width, which pushes the view buttons and the search field to the right edge.
  sizer->AddStretchSpacer(1);

  list_view_button_ =
      CreateToolButton(background_, this, ID_LIST_VIEW_BUTTON, "list_view");
  list_view_button_->SetToolTip("List View");
  sizer->Add(list_view_button_, 0, wxALIGN_CENTER_VERTICAL, 0);

  filter_view_button_ =
      CreateToolButton(background_, this, ID_FILTER_VIEW_BUTTON, "filter_view");
  filter_view_button_->SetToolTip("Filter View");
  sizer->Add(filter_view_button_, 0, wxALIGN_CENTER_VERTICAL, 0);

  sizer->AddSpacer(30);

  // "Search" is a real value of the field, not a grey hint.
  search_entry_ = new wxSearchCtrl(this, ID_SEARCH_ENTRY, "Search",
                                   wxDefaultPosition, wxDefaultSize,
                                   wxTE_PROCESS_ENTER, wxDefaultValidator,
                                   "searchCtrl");
  search_entry_->ShowSearchButton(true);
  search_entry_->ShowCancelButton(true);
  // GTK's default width leaves no room for the text beside the two
  // buttons; give the field the width it has on other platforms.
  search_entry_->SetMinSize(wxSize(FromDIP(180), -1));
  sizer->Add(search_entry_, 0, wxALIGN_CENTER_VERTICAL, 0);

  sizer->AddSpacer(10);
}

ToolBar::~ToolBar() {
  // A running export's dialog goes with the main frame; no handler of ours
  // may reach it after this.
  if (wxProgressDialog* dialog = export_run_.Dialog()) {
    // Unbinding keeps a close of that dialog, arriving after this destructor, from calling a
    // handler on a freed ToolBar; the run is then told to forget the dialog.
    dialog->Unbind(wxEVT_CLOSE_WINDOW, &ToolBar::OnProgressDialogClose, this);
    export_run_.Forget();
  }
  // The buttons paint from this background until they are gone: destroy
  // them before it, not after, in the base destructor.
  DestroyChildren();
  // Runs only after DestroyChildren, so no button can paint from the freed bitmap.
  delete background_;
  background_ = NULL;
}

TQMenuBar* ToolBar::CreateMenuBar() {
  TQMenuBar* bar = new TQMenuBar(ToolBitmap("menu_bar_bg.png"), this, -1,
                                 wxDefaultPosition, wxDefaultSize, 10, 5);

  // The export items are appended in the same order as the
  // ID_MENU_EXPORT_MUSIC..ID_MENU_EXPORT_PHOTO range that the event table routes.
  file_menu_ = new wxMenu();
  file_menu_->Append(ID_MENU_EXPORT_MUSIC, "Export All Music", "");
  file_menu_->Append(ID_MENU_EXPORT_MOVIE, "Export All Movies", "");
  file_menu_->Append(ID_MENU_EXPORT_TV_SHOW, "Export All TV Shows", "");
  file_menu_->Append(ID_MENU_EXPORT_PODCAST, "Export All Podcasts", "");
  file_menu_->Append(ID_MENU_EXPORT_AUDIOBOOK, "Export All Audiobooks", "");
  file_menu_->Append(ID_MENU_EXPORT_BOOK, "Export All Books", "");
  file_menu_->Append(ID_MENU_EXPORT_RINGTONE, "Export All Ringtones", "");
  file_menu_->Append(ID_MENU_EXPORT_PLAYLIST, "Export All Playlists", "");
  file_menu_->Append(ID_MENU_EXPORT_VOICE_MEMO, "Export All Voice Memos", "");
  file_menu_->Append(ID_MENU_EXPORT_CAMERA_ROLL, "Export All Camera Roll", "");
  file_menu_->Append(ID_MENU_EXPORT_PHOTO, "Export All Photos", "");
  file_menu_->AppendSeparator();
  // The submenu's own entry gets id -1, so it raises no command; only its items do, through the
  // folder range.
  wxMenu* folder_menu = new wxMenu();
  folder_menu->Append(ID_MENU_OPEN_MUSIC_FOLDER, "Music Folder", "");
  folder_menu->Append(ID_MENU_OPEN_MOVIE_FOLDER, "Movies Folder", "");
  folder_menu->Append(ID_MENU_OPEN_TV_SHOW_FOLDER, "TV Shows Folder", "");
  folder_menu->Append(ID_MENU_OPEN_PODCAST_FOLDER, "Podcasts Folder", "");
  folder_menu->Append(ID_MENU_OPEN_AUDIOBOOK_FOLDER, "Audiobooks Folder", "");
  folder_menu->Append(ID_MENU_OPEN_BOOK_FOLDER, "Books Folder", "");
  folder_menu->Append(ID_MENU_OPEN_RINGTONE_FOLDER, "Ringtones Folder", "");
  folder_menu->Append(ID_MENU_OPEN_PLAYLIST_FOLDER, "Playlists Folder", "");
  folder_menu->Append(ID_MENU_OPEN_VOICE_MEMO_FOLDER, "Voice Memos Folder", "");
  folder_menu->Append(ID_MENU_OPEN_CAMERA_ROLL_FOLDER, "Camera Roll Folder", "");
  folder_menu->Append(ID_MENU_OPEN_PHOTO_FOLDER, "Photos Folder", "");
  file_menu_->Append(-1, "Open Export Folder", folder_menu, "");
  file_menu_->AppendSeparator();
  file_menu_->Append(ID_MENU_QUIT, "Quit", "");
  AppendMenuButton(bar, ID_FILE_MENU_BUTTON, file_menu_, "file");

  // The same menu object is the content lists' context menu.
  edit_menu_ = new wxMenu();
  // The app keeps a second pointer to this menu, so it must stay alive as long as the menu button
  // that owns it.
  wxGetApp().edit_menu_ = edit_menu_;
  edit_menu_->Append(ID_MENU_EXPORT_CHECKED, "Export Checked", "");
  edit_menu_->AppendSeparator();
  edit_menu_->Append(ID_MENU_CHECK_ALL, "Check All", "");
  edit_menu_->Append(ID_MENU_INVERSE_CHECKED, "Inverse Checked", "");
  edit_menu_->Append(ID_MENU_CLEAR_CHECKED, "Clear Checked", "");
  AppendMenuButton(bar, ID_EDIT_MENU_BUTTON, edit_menu_, "edit");

  advanced_menu_ = new wxMenu();
  advanced_menu_->Append(ID_MENU_OPTION, "Options", "");
  AppendMenuButton(bar, ID_ADVANCED_MENU_BUTTON, advanced_menu_, "advanced");

  help_menu_ = new wxMenu();
  help_menu_->Append(ID_MENU_HELP, "Help", "");
  help_menu_->AppendSeparator();
  help_menu_->Append(ID_MENU_PURCHASE, "Purchase", "");
  help_menu_->Append(ID_MENU_SUPPORT_CENTER, "Support Center", "");
  help_menu_->AppendSeparator();
  help_menu_->Append(ID_MENU_CHECK_FOR_UPDATE, "Check for Update", "");
  help_menu_->AppendSeparator();
  help_menu_->Append(ID_MENU_ABOUT, "About", "");
  AppendMenuButton(bar, ID_HELP_MENU_BUTTON, help_menu_, "help");

  return bar;
}

// Touches only the three tool buttons; the search field and the menus have their own switches. It
// needs the constructor to have finished, since it does not check for NULL.
void ToolBar::TQEnableAllButton() {
  export_button_->Enable(true);
  list_view_button_->Enable(true);
  filter_view_button_->Enable(true);
}

void ToolBar::TQDisableAllButton() {
  export_button_->Enable(false);
  list_view_button_->Enable(false);
  filter_view_button_->Enable(false);
}

void ToolBar::TQEnableSearchEntry() { search_entry_->Enable(true); }

void ToolBar::TQDisableSearchEntry() { search_entry_->Enable(false); }

// `enable` applies to every listed item, so the same call switches them off and back on.
void ToolBar::TQEnableAllMenuItem(bool enable) {
  // The folder submenu and the three web links stay usable during a scan.
  static const int kFileItems[] = {
      ID_MENU_EXPORT_MUSIC,      ID_MENU_EXPORT_MOVIE,
      ID_MENU_EXPORT_TV_SHOW,    ID_MENU_EXPORT_PODCAST,
      ID_MENU_EXPORT_AUDIOBOOK,  ID_MENU_EXPORT_BOOK,
      ID_MENU_EXPORT_RINGTONE,   ID_MENU_EXPORT_PLAYLIST,
      ID_MENU_EXPORT_VOICE_MEMO, ID_MENU_EXPORT_CAMERA_ROLL,
      ID_MENU_EXPORT_PHOTO,      ID_MENU_QUIT};
  for (int id : kFileItems) file_menu_->Enable(id, enable);
  static const int kEditItems[] = {ID_MENU_EXPORT_CHECKED, ID_MENU_CHECK_ALL,
                                   ID_MENU_INVERSE_CHECKED,
                                   ID_MENU_CLEAR_CHECKED};
  for (int id : kEditItems) edit_menu_->Enable(id, enable);
  // Options is the advanced menu's only item, so the whole menu is switched with it.
  advanced_menu_->Enable(ID_MENU_OPTION, enable);
  // Only About and Check for Update are switched in the help menu.
  help_menu_->Enable(ID_MENU_ABOUT, enable);
  help_menu_->Enable(ID_MENU_CHECK_FOR_UPDATE, enable);
}
