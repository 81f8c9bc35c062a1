/*
 * Builds the content area that shows one of five views of a device. These are a public music view,
 * with three filter lists over a checkable track list, and an icon view and a list view each for
 * camera-roll pictures and for photos. The constructor creates all five hidden in one vertical
 * sizer and publishes them on the app object, and TQShowView then shows one at a time. Every list
 * keeps its check mark in column 0: selecting rows ticks them, a header click ticks or clears all
 * of them, and each change asks the tool bar for a status hint. Picking a filter entry empties the
 * public list and refills it from AppData's saved copy of its rows.
 */
#include "window/client/device_content_view.h"

#include <algorithm>

#include <wx/gdicmn.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <glib.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "app/trevanto_app.h"
#include "core/app_data.h"
#include "window/client/left_pane.h"
#include "window/client/list_view_data.h"
#include "window/client/picture_icon_view.h"
#include "window/tool/tool_bar.h"

namespace {

// Built from UTF-8 bytes so the title does not depend on the source file's encoding.
const wxString kCheckTitle = wxString::FromUTF8("\xE2\x88\x9A");  // "√"

// Column 0 of every list: a resizable column 50 wide of boxes that can be activated, where every
// handler below looks for the mark.
wxDataViewColumn* AppendToggle(wxDataViewListCtrl* list) {
  wxDataViewColumn* column = list->AppendToggleColumn(
      kCheckTitle, wxDATAVIEW_CELL_ACTIVATABLE, 50, wxALIGN_CENTER,
      wxDATAVIEW_COL_RESIZABLE);
  // The renderer is centred as well; TQHitTest counts on the box sitting at the centre of its
  // cell.
  column->GetRenderer()->SetAlignment(wxALIGN_CENTER);
  return column;
}

// Column 1 shows the item's type bitmap, matching SavedLine, which pushes the icon second.
wxDataViewColumn* AppendBitmap(wxDataViewListCtrl* list) {
  wxDataViewColumn* column = new wxDataViewColumn(
      "Type", new wxDataViewBitmapRenderer(), 1, 40, wxALIGN_CENTER,
      wxDATAVIEW_COL_RESIZABLE);
  column->GetRenderer()->SetAlignment(wxALIGN_CENTER);
  list->AppendColumn(column);
  return column;
}

// `cell` < 0 keeps the renderer's own alignment (it then follows the column).
wxDataViewColumn* AppendText(wxDataViewListCtrl* list, const wxString& title,
                             int width, int cell) {
  // Every text column's header is centred; only the alignment of the cell text varies.
  wxDataViewColumn* column = list->AppendTextColumn(
      title, wxDATAVIEW_CELL_INERT, width, wxALIGN_CENTER, wxDATAVIEW_COL_RESIZABLE);
  if (cell >= 0) column->GetRenderer()->SetAlignment(cell);
  return column;
}

// The pointer in the coordinates that GetItemRect answers in.
wxPoint PointerInItemArea(wxDataViewListCtrl* list) {
  const wxPoint screen = wxGetMousePosition();
#ifdef __WXGTK__
  // The rows are measured from the GTK tree view, which sits inside the
  // control's border, header included.
  GtkWidget* tree = list->GtkGetTreeView();
  GdkWindow* window = tree ? gtk_widget_get_window(tree) : NULL;
  if (window) {
    gint x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    return wxPoint(screen.x - x, screen.y - y);
  }
#endif
  // Used off GTK, or when the tree view has no window yet.
  return list->GetMainWindow()->ScreenToClient(screen);
}

// The size the column's renderer asks for: for the toggle column, the box.
wxSize RendererSize(wxDataViewListCtrl* list, wxDataViewColumn* column) {
#ifdef __WXGTK__
  // Asks GTK for the renderer's minimum size; with no GTK renderer or tree view, the native check
  // box size is used instead.
  GtkCellRenderer* cell = column->GetRenderer()->GetGtkHandle();
  GtkWidget* tree = list->GtkGetTreeView();
  if (cell && tree) {
    GtkRequisition minimum;
    gtk_cell_renderer_get_preferred_size(cell, tree, &minimum, NULL);
    return wxSize(minimum.width, minimum.height);
  }
#endif
  return wxRendererNative::Get().GetCheckBoxSize(list);
}

// The "Size" column holds texts like "1023.99MB": as wide as the widest of
// them in the list's own font with the cell's padding, and never narrower
// than `least`.
void FitSizeColumn(wxDataViewListCtrl* list, wxDataViewColumn* column, int least) {
  // The widest number under each unit; no row is wider as long as sizes keep to at most four
  // digits, two decimals and a two-letter unit.
  const char* const widest[] = {"9999.99KB", "9999.99MB", "9999.99GB"};
  int width = least;
#ifdef __WXGTK__
  GtkCellRenderer* cell = column->GetRenderer()->GetGtkHandle();
  GtkWidget* tree = list->GtkGetTreeView();
  if (cell && tree && GTK_IS_CELL_RENDERER_TEXT(cell)) {
    gint separator = 0;
    // The padding GTK adds beside each cell, added to every measured width.
    gtk_widget_style_get(tree, "horizontal-separator", &separator, NULL);
    for (const char* text : widest) {
      // The renderer measures the text it holds; rows set their own later.
      g_object_set(cell, "text", text, NULL);
      gint natural = 0;
      gtk_cell_renderer_get_preferred_width(cell, tree, NULL, &natural);
      width = std::max(width, natural + separator);
    }
    // The text is emptied again so the renderer is left holding no sample label.
    g_object_set(cell, "text", "", NULL);
    column->SetWidth(width);
    return;
  }
#endif
  // Without GTK the padding is taken as 8 pixels. Example: a "9999.99MB" that measures 62 with a
  // least width of 55 gives 70.
  for (const char* text : widest)
    width = std::max(width, list->GetTextExtent(text).x + 8);
  column->SetWidth(width);
}

}  // namespace

// Events are told apart by control ID: the camera-roll and photo controls share every picture
// handler. The public list's selection handler is missing here; BindFilterSelectionChangedEvent
// binds it at run time.
wxBEGIN_EVENT_TABLE(DeviceContentView, wxPanel)
  EVT_DATAVIEW_COLUMN_HEADER_CLICK(ID_PUBLIC_LIST_VIEW, DeviceContentView::OnPublicColumnHeaderClicked)
  EVT_DATAVIEW_ITEM_VALUE_CHANGED(ID_PUBLIC_LIST_VIEW, DeviceContentView::OnPublicValueChanged)
  EVT_DATAVIEW_ITEM_CONTEXT_MENU(ID_PUBLIC_LIST_VIEW, DeviceContentView::OnPublicItemContextMenu)
  EVT_DATAVIEW_COLUMN_HEADER_CLICK(ID_CAMERA_ROLL_LIST_VIEW, DeviceContentView::OnPictureColumnHeaderClicked)
  EVT_DATAVIEW_SELECTION_CHANGED(ID_CAMERA_ROLL_LIST_VIEW, DeviceContentView::OnPictureSelectionChanged)
  EVT_DATAVIEW_ITEM_VALUE_CHANGED(ID_CAMERA_ROLL_LIST_VIEW, DeviceContentView::OnPictureValueChanged)
  EVT_DATAVIEW_ITEM_CONTEXT_MENU(ID_CAMERA_ROLL_LIST_VIEW, DeviceContentView::OnPictureItemContextMenu)
  EVT_DATAVIEW_COLUMN_HEADER_CLICK(ID_PHOTO_LIST_VIEW, DeviceContentView::OnPictureColumnHeaderClicked)
  EVT_DATAVIEW_SELECTION_CHANGED(ID_PHOTO_LIST_VIEW, DeviceContentView::OnPictureSelectionChanged)
  EVT_DATAVIEW_ITEM_VALUE_CHANGED(ID_PHOTO_LIST_VIEW, DeviceContentView::OnPictureValueChanged)
  EVT_DATAVIEW_ITEM_CONTEXT_MENU(ID_PHOTO_LIST_VIEW, DeviceContentView::OnPictureItemContextMenu)
  EVT_LIST_ITEM_SELECTED(ID_CAMERA_ROLL_ICON_VIEW, DeviceContentView::OnPictureIconItemSelected)
  EVT_LIST_ITEM_DESELECTED(ID_CAMERA_ROLL_ICON_VIEW, DeviceContentView::OnPictureIconItemDeselected)
  EVT_LIST_ITEM_RIGHT_CLICK(ID_CAMERA_ROLL_ICON_VIEW, DeviceContentView::OnPictureIconItemRightClick)
  EVT_LIST_ITEM_SELECTED(ID_PHOTO_ICON_VIEW, DeviceContentView::OnPictureIconItemSelected)
  EVT_LIST_ITEM_DESELECTED(ID_PHOTO_ICON_VIEW, DeviceContentView::OnPictureIconItemDeselected)
  EVT_LIST_ITEM_RIGHT_CLICK(ID_PHOTO_ICON_VIEW, DeviceContentView::OnPictureIconItemRightClick)
wxEND_EVENT_TABLE()

DeviceContentView::DeviceContentView(wxBitmap* background, wxWindow* parent,
                                     wxWindowID id, const wxPoint& pos,
                                     const wxSize& size)
    : public_sub_view_(NULL),
      camera_roll_icon_sub_view_(NULL),
      camera_roll_list_sub_view_(NULL),
      photo_icon_sub_view_(NULL),
      photo_list_sub_view_(NULL),
      background_(background) {
  // The panel is created here rather than by the base constructor; background_ is owned and is
  // deleted in the destructor.
  wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE);
  if (background_) SetBackgroundBitmap(*background_);

  // Every sub-view fills the panel alone (proportion 1, expanded) and starts hidden, so nothing
  // shows until TQShowView picks one. Each is published on the app object as soon as it exists.
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  TrevantoApp& app = wxGetApp();

  // Built first; its filter lists and its track list are published inside CreatePublicView.
  public_sub_view_ = CreatePublicView();
  sizer->Add(public_sub_view_, 1, wxEXPAND, 0);
  sizer->Hide(public_sub_view_);
  app.public_view_ = public_sub_view_;

  camera_roll_icon_sub_view_ = CreateCameraRollIconView();
  sizer->Add(camera_roll_icon_sub_view_, 1, wxEXPAND, 0);
  sizer->Hide(camera_roll_icon_sub_view_);
  app.camera_roll_icon_view_ = camera_roll_icon_sub_view_;

  camera_roll_list_sub_view_ = CreateCameraRollListView();
  sizer->Add(camera_roll_list_sub_view_, 1, wxEXPAND, 0);
  sizer->Hide(camera_roll_list_sub_view_);
  app.camera_roll_list_view_ = camera_roll_list_sub_view_;

  photo_icon_sub_view_ = CreatePhotoIconView();
  sizer->Add(photo_icon_sub_view_, 1, wxEXPAND, 0);
  sizer->Hide(photo_icon_sub_view_);
  app.photo_icon_view_ = photo_icon_sub_view_;

  photo_list_sub_view_ = CreatePhotoListView();
  sizer->Add(photo_list_sub_view_, 1, wxEXPAND, 0);
  sizer->Hide(photo_list_sub_view_);
  app.photo_list_view_ = photo_list_sub_view_;

  // Attaches the selection handlers of the public list and the three filter lists, which the event
  // table leaves out.
  BindFilterSelectionChangedEvent();
}

DeviceContentView::~DeviceContentView() {
  // Neither kind of list deletes the records of its rows, not even when it
  // is destroyed; they go here, while the lists still stand. Nothing is
  // emptied, so no handler runs during the teardown.
  wxDataViewListCtrl* const lists[] = {
      dynamic_cast<wxDataViewListCtrl*>(FindWindow(ID_PUBLIC_LIST_VIEW)),
      camera_roll_list_sub_view_, photo_list_sub_view_};
  // The public list is found by its ID because only its splitter is kept as a member.
  for (wxDataViewListCtrl* list : lists)
    if (list) DeleteRowRecords(list);
  for (wxListView* view : {camera_roll_icon_sub_view_, photo_icon_sub_view_})
    if (view) DeleteIconRecords(view);
  delete background_;
  background_ = NULL;
}

// One resizable text column, 150 wide, holding the entries to filter by; its cells are
// left-aligned (alignment 0).
wxDataViewListCtrl* DeviceContentView::CreateFilterListView(
    wxWindow* parent, wxWindowID id, const wxString& title) {
  wxDataViewListCtrl* list = new wxDataViewListCtrl(
      parent, id, wxDefaultPosition, wxDefaultSize, wxDV_ROW_LINES);
  wxDataViewColumn* column = list->AppendTextColumn(
      title, wxDATAVIEW_CELL_INERT, 150, wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
  column->GetRenderer()->SetAlignment(0);
  return list;
}

// The filter lists sit on top in a grid and the track list below, in a horizontal split.
wxSplitterWindow* DeviceContentView::CreatePublicView() {
  TrevantoApp& app = wxGetApp();
  wxSplitterWindow* splitter = new wxSplitterWindow(
      this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D);

  wxPanel* filter_panel = new wxPanel(splitter, wxID_ANY, wxDefaultPosition,
                                      wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  // Three columns with rows added as needed and no gaps, so genres, artists and albums stand side
  // by side.
  wxGridSizer* grid = new wxGridSizer(3, 0, 0);
  filter_panel->SetSizer(grid);
  app.filter_panel_ = filter_panel;

  wxDataViewListCtrl* genres =
      CreateFilterListView(filter_panel, ID_GENRE_FILTER_LIST_VIEW, "Genres");
  grid->Add(genres, 0, wxEXPAND, 0);
  app.genre_filter_list_view_ = genres;
  wxDataViewListCtrl* artists =
      CreateFilterListView(filter_panel, ID_ARTIST_FILTER_LIST_VIEW, "Artists");
  grid->Add(artists, 0, wxEXPAND, 0);
  app.artist_filter_list_view_ = artists;
  wxDataViewListCtrl* albums =
      CreateFilterListView(filter_panel, ID_ALBUM_FILTER_LIST_VIEW, "Albums");
  grid->Add(albums, 0, wxEXPAND, 0);
  app.album_filter_list_view_ = albums;

  // Columns: 0 mark, 1 type, 2 title, 3 time, 4 size, 5 genres, 6 artists, 7 albums, in the same
  // order that SavedLine fills a row.
  wxDataViewListCtrl* list =
      new wxDataViewListCtrl(splitter, ID_PUBLIC_LIST_VIEW, wxDefaultPosition,
                             wxDefaultSize, wxDV_ROW_LINES | wxDV_MULTIPLE);
  app.public_list_view_ = list;
  AppendToggle(list);
  AppendBitmap(list);
  AppendText(list, "Title", 150, 0);
  AppendText(list, "Time", 60, wxALIGN_CENTER);
  // The Size column is widened to its widest possible text, and 55 is its least width.
  FitSizeColumn(list, AppendText(list, "Size", 55, wxALIGN_CENTER), 55);
  AppendText(list, "Genres", 80, 0);
  AppendText(list, "Artists", 100, 0);
  AppendText(list, "Albums", 150, 0);
  BindEditCommands(list);

  // The sash starts at 0. TQShowView moves it to 40 % each time the view is shown, and a gravity
  // of 0.4 keeps that share through later resizes.
  if (!splitter->IsSplit()) {
    splitter->SplitHorizontally(filter_panel, list, 0);
    splitter->SetSashGravity(0.4);
    splitter->SetMinimumPaneSize(1);
  }
  // A zero minimum size lets the sizer shrink the splitter freely.
  splitter->SetMinSize(wxSize(0, 0));
  return splitter;
}

wxListView* DeviceContentView::CreatePictureIconView(wxWindowID id) {
  // wxLC_ICON | wxLC_AUTOARRANGE, with the icons in rows.
  wxListView* view = new PictureIconView(this, id);
  // Thumbnails are 100 by 100 with a mask; AssignImageList hands the image list to the view, which
  // then deletes it.
  view->AssignImageList(new wxImageList(100, 100, true, 1), wxIMAGE_LIST_NORMAL);
  BindEditCommands(view);
  // A key press first lets the left pane finish filling the view, before the control acts on the
  // key.
  view->Bind(wxEVT_KEY_DOWN, &DeviceContentView::OnPictureKeyDown, this);
  return view;
}

// Columns: 0 mark, 1 type, 2 title, 3 time, 4 size; a cell alignment of -1 keeps each renderer's
// own alignment.
wxDataViewListCtrl* DeviceContentView::CreatePictureListView(wxWindowID id) {
  wxDataViewListCtrl* list = new wxDataViewListCtrl(
      this, id, wxDefaultPosition, wxDefaultSize, wxDV_ROW_LINES | wxDV_MULTIPLE);
  AppendToggle(list);
  AppendBitmap(list);
  AppendText(list, "Title", 80, -1);
  AppendText(list, "Time", 150, -1);
  FitSizeColumn(list, AppendText(list, "Size", 80, -1), 80);
  BindEditCommands(list);
  list->Bind(wxEVT_KEY_DOWN, &DeviceContentView::OnPictureKeyDown, this);
  return list;
}

wxListView* DeviceContentView::CreateCameraRollIconView() {
  return CreatePictureIconView(ID_CAMERA_ROLL_ICON_VIEW);
}

wxDataViewListCtrl* DeviceContentView::CreateCameraRollListView() {
  return CreatePictureListView(ID_CAMERA_ROLL_LIST_VIEW);
}

wxListView* DeviceContentView::CreatePhotoIconView() {
  return CreatePictureIconView(ID_PHOTO_ICON_VIEW);
}

wxDataViewListCtrl* DeviceContentView::CreatePhotoListView() {
  return CreatePictureListView(ID_PHOTO_LIST_VIEW);
}

// Routes the edit menu's four commands, which a popup menu raises in this control, to the tool
// bar's handlers. If no tool bar is published at this point, the control is given no edit
// commands.
void DeviceContentView::BindEditCommands(wxWindow* control) {
  ToolBar* tool_bar = wxGetApp().tool_bar_;
  if (!tool_bar) return;
  control->Bind(wxEVT_MENU, &ToolBar::OnMenuExportChecked, tool_bar, ID_MENU_EXPORT_CHECKED);
  control->Bind(wxEVT_MENU, &ToolBar::OnMenuCheckAll, tool_bar, ID_MENU_CHECK_ALL);
  control->Bind(wxEVT_MENU, &ToolBar::OnMenuInverseChecked, tool_bar, ID_MENU_INVERSE_CHECKED);
  control->Bind(wxEVT_MENU, &ToolBar::OnMenuClearChecked, tool_bar, ID_MENU_CLEAR_CHECKED);
}

// Asks the left pane to load the rest of the control's pictures; nothing happens while no left
// pane is published.
void DeviceContentView::TQFinishPictureFill(const wxWindow* control) {
  if (LeftPane* pane = wxGetApp().left_pane_) pane->TQFinishPictureFill(control);
}

namespace {

// Held down for a click or with another key; alone they act on nothing.
bool IsModifierKey(int code) {
  switch (code) {
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
      return true;
    default:
      return false;
  }
}

}  // namespace

void DeviceContentView::OnPictureKeyDown(wxKeyEvent& event) {
  // The control reads the key after this: Ctrl+A, End and the page keys
  // then reach the last of the device's pictures, not the last one in.
  event.Skip();
  // A modifier pressed alone, such as Ctrl before A, does not start the fill; the key that follows
  // it does.
  if (!IsModifierKey(event.GetKeyCode()))
    TQFinishPictureFill(wxDynamicCast(event.GetEventObject(), wxWindow));
}

namespace {
const int kFilterListIds[] = {ID_GENRE_FILTER_LIST_VIEW, ID_ARTIST_FILTER_LIST_VIEW,
                              ID_ALBUM_FILTER_LIST_VIEW};
}  // namespace

void DeviceContentView::BindFilterSelectionChangedEvent() {
  // Never twice: a doubled binding would check every selection twice and
  // rebuild the list twice per filter choice.
  UnBindFilterSelectionChangedEvent();
  // Bound by ID on this panel, where the lists' selection events arrive as they travel upwards.
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &DeviceContentView::OnPublicSelectionChanged,
       this, ID_PUBLIC_LIST_VIEW);
  for (int id : kFilterListIds)
    Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &DeviceContentView::OnFilterSelectionChanged,
         this, id);
}

// Unbinding a handler that is not bound does nothing, which is why this can run before every bind.
void DeviceContentView::UnBindFilterSelectionChangedEvent() {
  Unbind(wxEVT_DATAVIEW_SELECTION_CHANGED, &DeviceContentView::OnPublicSelectionChanged,
         this, ID_PUBLIC_LIST_VIEW);
  for (int id : kFilterListIds)
    Unbind(wxEVT_DATAVIEW_SELECTION_CHANGED, &DeviceContentView::OnFilterSelectionChanged,
           this, id);
}

// Reads the entry in the first selected row of the filter list and rebuilds the public list from
// it; the event's ID tells which field to match.
void DeviceContentView::OnFilterSelectionChanged(wxDataViewEvent& event) {
  wxDataViewListCtrl* filter = wxDynamicCast(event.GetEventObject(), wxDataViewListCtrl);
  wxDataViewListCtrl* list = wxGetApp().public_list_view_;
  if (!filter || !list) return;
  wxDataViewItemArray items;
  // A change that leaves nothing selected keeps the rows shown.
  if (filter->GetSelections(items) == 0) return;
  const int row = filter->ItemToRow(items[0]);
  if (row == wxNOT_FOUND) return;
  wxString entry = filter->GetTextValue(row, 0);
  // The list is emptied before the refill, so rows are never shown twice.
  DeleteAllRows(list);
  FillPublicListViewAfterFilter(list, AppData::public_list_view_copy_, entry, event.GetId());
  // The rows come back with the saved marks: a hint of the marks before
  // would describe rows no longer ticked.
  if (ToolBar* tool_bar = wxGetApp().tool_bar_) tool_bar->TQSetStatusHintWhenPublicCheck(list);
}

// Keeps, in their saved order, the saved items whose genre, artist or album (chosen by id) equals
// value regardless of case; "(All)" keeps every item. value is lower-cased in place, so the
// caller's string changes. Example: "ZOË" becomes "zoë", and an item whose artist is "Zoë" lowers
// to "zoë" and is kept.
void DeviceContentView::FillPublicListViewAfterFilter(wxDataViewListCtrl* list,
                                                      PublicListViewCopy& copy,
                                                      wxString& value, int id) {
  const bool all = value == "(All)";
  if (!all) value = FilterLower(value);
  // Pointer to the member to compare; it stays NULL when id is not one of the filter lists.
  wxString PublicListViewCopyItem::*field = NULL;
  switch (id) {
    case ID_GENRE_FILTER_LIST_VIEW: field = &PublicListViewCopyItem::genre_; break;
    case ID_ARTIST_FILTER_LIST_VIEW: field = &PublicListViewCopyItem::artist_; break;
    case ID_ALBUM_FILTER_LIST_VIEW: field = &PublicListViewCopyItem::album_; break;
    default: break;
  }
  // Not one of the filter lists: only "(All)" has a meaning.
  if (!all && !field) return;
  std::vector<const PublicListViewCopyItem*> found;
  for (PublicListViewCopy::compatibility_iterator node = copy.GetFirst(); node;
       node = node->GetNext()) {
    const PublicListViewCopyItem* item = node->GetData();
    // NULL items in the copy are skipped.
    if (!item) continue;
    if (all || FilterLower(item->*field) == value) found.push_back(item);
  }
  AppendSavedRows(list, found);
}

wxString DeviceContentView::FilterLower(const wxString& text) {
  // Character by character and independent of the process locale: the
  // toolkit's own lower-casing leaves letters like "Ë" alone under LANG=C,
  // and then "Zoë" would not match "ZOË".
  wxString lower;
  // Each code point maps to exactly one code point, so the result is as long as text.
  lower.reserve(text.length());
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    lower += wxUniChar(static_cast<wxUint32>(g_unichar_tolower((*it).GetValue())));
  return lower;
}

namespace {

// The row values and a fresh record of a saved item.
wxDataViewListStoreLine* SavedLine(const PublicListViewCopyItem& item) {
  // A fresh record: the saved item keeps its own, and the list deletes
  // what it holds when it is emptied.
  PublicListViewData* data = new PublicListViewData(item.catalog_id_, item.file_size_);
  // The path and group name travel with the record, not with the row's shown values.
  data->path_ = item.path_;
  data->group_name_ = item.group_name_;
  wxDataViewListStoreLine* line =
      new wxDataViewListStoreLine(reinterpret_cast<wxUIntPtr>(data));
  // Eight values in column order: the mark, the type bitmap, then title, time, size, genre, artist
  // and album, matching the public list's columns.
  wxVector<wxVariant>& values = line->m_values;
  values.reserve(8);
  values.push_back(wxVariant(item.checked_));
  wxVariant icon;
  icon << item.icon_;
  values.push_back(icon);
  const wxString* const texts[] = {&item.title_, &item.time_,   &item.size_,
                                   &item.genre_, &item.artist_, &item.album_};
  for (const wxString* text : texts) values.push_back(wxVariant(*text));
  return line;
}

}  // namespace

// Builds every line first and hands them all to AppendRows in one call.
void DeviceContentView::AppendSavedRows(
    wxDataViewListCtrl* list, const std::vector<const PublicListViewCopyItem*>& items) {
  std::vector<wxDataViewListStoreLine*> lines;
  lines.reserve(items.size());
  for (const PublicListViewCopyItem* item : items) lines.push_back(SavedLine(*item));
  AppendRows(list, lines);
}

// Maps a CONTENT_VIEW value to its sub-view; any other value gives NULL.
wxWindow* DeviceContentView::SubView(int view) const {
  switch (view) {
    case CONTENT_VIEW_PUBLIC: return public_sub_view_;
    case CONTENT_VIEW_CAMERA_ROLL_ICON: return camera_roll_icon_sub_view_;
    case CONTENT_VIEW_CAMERA_ROLL_LIST: return camera_roll_list_sub_view_;
    case CONTENT_VIEW_PHOTO_ICON: return photo_icon_sub_view_;
    case CONTENT_VIEW_PHOTO_LIST: return photo_list_sub_view_;
    default: return NULL;
  }
}

// Hides all five sub-views, then shows the one asked for. A negative value, which the unsigned
// cast turns very large, or one above CONTENT_VIEW_PHOTO_LIST returns with every sub-view hidden
// and no new layout.
void DeviceContentView::TQShowView(int view) {
  wxSizer* sizer = GetSizer();
  for (int v = CONTENT_VIEW_PUBLIC; v <= CONTENT_VIEW_PHOTO_LIST; ++v)
    sizer->Hide(SubView(v));
  if (static_cast<unsigned int>(view) > CONTENT_VIEW_PHOTO_LIST) return;
  sizer->Show(SubView(view));
  // Laid out before the sash is set, so the height read below is the new height of the splitter
  // now shown. Example: a height of 500 puts the sash at 200.
  sizer->Layout();
  if (view == CONTENT_VIEW_PUBLIC) {
    // The filter lists take the top 40 % whenever the public view comes up.
    const int height = public_sub_view_->GetSize().GetHeight();
    public_sub_view_->SetSashPosition(static_cast<int>(height * 0.4), true);
  }
}

// Answers from the sizer's record of the sub-view, not from the window itself.
bool DeviceContentView::TQIsShown(int view) {
  if (static_cast<unsigned int>(view) > CONTENT_VIEW_PHOTO_LIST) return false;
  return GetSizer()->IsShown(SubView(view));
}

// Writes value into column of every row through the store, and RowValueChanged tells the control
// about each row, so it redraws the row and reports the change that the value-changed handlers
// listen for.
void DeviceContentView::TQCheckAll(wxDataViewListCtrl* list, int column, bool value) {
  wxDataViewListStore* store = list->GetStore();
  const unsigned int rows = store->GetItemCount();
  for (unsigned int row = 0; row < rows; ++row) {
    store->SetValueByRow(wxVariant(value), row, column);
    store->RowValueChanged(row, column);
  }
}

// Flips each row's mark, reading and writing through the store row by row and reporting each
// change as TQCheckAll does.
void DeviceContentView::TQInverseChecked(wxDataViewListCtrl* list, int column) {
  wxDataViewListStore* store = list->GetStore();
  const unsigned int rows = store->GetItemCount();
  for (unsigned int row = 0; row < rows; ++row) {
    wxVariant value;
    store->GetValueByRow(value, row, column);
    store->SetValueByRow(wxVariant(!value.GetBool()), row, column);
    store->RowValueChanged(row, column);
  }
}

// True when the pointer is now on the check box drawn at the centre of the item's cell in column.
// It reads the pointer's current position, not an event's. Example: a cell at (0, 20) sized 50 by
// 24 with a 16 by 16 box gives the rectangle at (17, 24), 16 by 16.
bool DeviceContentView::TQHitTest(wxDataViewListCtrl* list, wxDataViewItem& item,
                                  wxDataViewColumn* column) {
  if (!list || !column || !item.IsOk()) return false;
  const wxPoint pointer = PointerInItemArea(list);
  const wxRect cell = list->GetItemRect(item, column);
  const wxSize box = RendererSize(list, column);
  const wxRect check(cell.x + (cell.width - box.x) / 2,
                     cell.y + (cell.height - box.y) / 2, box.x, box.y);
  return check.Contains(pointer);
}

// Ticks the selected rows and never clears a mark itself. With exactly one row selected, a click
// on its box is left to the toggle cell, so the mark is not set twice, and a click elsewhere on
// the row ticks it. With no row selected nothing happens.
void DeviceContentView::CheckSelectedRows(wxDataViewListCtrl* list) {
  if (!list) return;
  wxDataViewItemArray items;
  const int count = list->GetSelections(items);
  if (count == 1) {
    // On the check box itself the toggle cell flips the mark on its own.
    if (!TQHitTest(list, items[0], list->GetColumn(0)))
      list->SetToggleValue(true, list->ItemToRow(items[0]), 0);
    return;
  }
  wxDataViewListStore* store = list->GetStore();
  // With several rows selected no hit test is made, and every one of them is ticked.
  for (int i = 0; i < count; ++i) {
    const int row = list->ItemToRow(items[i]);
    if (row == wxNOT_FOUND) continue;
    store->SetValueByRow(wxVariant(true), row, 0);
    store->RowValueChanged(row, 0);
  }
}

void DeviceContentView::OnPublicSelectionChanged(wxDataViewEvent& event) {
  CheckSelectedRows(wxDynamicCast(event.GetEventObject(), wxDataViewListCtrl));
}

void DeviceContentView::OnPictureSelectionChanged(wxDataViewEvent& event) {
  CheckSelectedRows(wxDynamicCast(event.GetEventObject(), wxDataViewListCtrl));
}

// Only a click on the mark column's header counts. One static serves every public list, so the
// value passed alternates on each click: the first ticks all rows, the next clears them, whatever
// marks were already set.
void DeviceContentView::OnPublicColumnHeaderClicked(wxDataViewEvent& event) {
  if (event.GetColumn() != 0) return;
  static bool clear = false;
  wxDataViewListCtrl* list = wxDynamicCast(event.GetEventObject(), wxDataViewListCtrl);
  if (!list) return;
  clear = !clear;
  TQCheckAll(list, 0, clear);
}

// This static is separate from the public one and alternates across both picture lists. Example:
// after a click ticks all in the camera-roll list, the next click, on the photo list, clears that
// list.
void DeviceContentView::OnPictureColumnHeaderClicked(wxDataViewEvent& event) {
  if (event.GetColumn() != 0) return;
  // Shared by the camera-roll list and the photo list.
  static bool clear = false;
  wxDataViewListCtrl* list = wxDynamicCast(event.GetEventObject(), wxDataViewListCtrl);
  if (!list) return;
  clear = !clear;
  // All rows: those still to come too.
  TQFinishPictureFill(list);
  TQCheckAll(list, 0, clear);
}

// Every row's change asks for the hint; the tool bar counts the list once
// for the whole change, not once per row.
void DeviceContentView::OnPublicValueChanged(wxDataViewEvent& event) {
  if (event.GetColumn() != 0) return;
  ToolBar* tool_bar = wxGetApp().tool_bar_;
  wxDataViewListCtrl* list = wxDynamicCast(event.GetEventObject(), wxDataViewListCtrl);
  if (tool_bar && list) tool_bar->TQRequestStatusHintWhenPublicCheck(list);
}

void DeviceContentView::OnPictureValueChanged(wxDataViewEvent& event) {
  // A change in any other column asks for no hint.
  if (event.GetColumn() != 0) return;
  ToolBar* tool_bar = wxGetApp().tool_bar_;
  wxDataViewListCtrl* list = wxDynamicCast(event.GetEventObject(), wxDataViewListCtrl);
  if (tool_bar && list) tool_bar->TQRequestStatusHintWhenPictureCheck(list);
}

// Icon views have no mark column; selecting and deselecting there both ask for the same picture
// hint.
void DeviceContentView::OnPictureIconItemSelected(wxListEvent& event) {
  ToolBar* tool_bar = wxGetApp().tool_bar_;
  wxListView* view = wxDynamicCast(event.GetEventObject(), wxListView);
  if (tool_bar && view) tool_bar->TQRequestStatusHintWhenPictureCheck(view);
}

void DeviceContentView::OnPictureIconItemDeselected(wxListEvent& event) {
  ToolBar* tool_bar = wxGetApp().tool_bar_;
  wxListView* view = wxDynamicCast(event.GetEventObject(), wxListView);
  if (tool_bar && view) tool_bar->TQRequestStatusHintWhenPictureCheck(view);
}

// The app's single edit menu pops up at the event's position in the list, and its commands reach
// the tool bar through BindEditCommands.
void DeviceContentView::OnPublicItemContextMenu(wxDataViewEvent& event) {
  wxMenu* menu = wxGetApp().edit_menu_;
  wxWindow* list = wxDynamicCast(event.GetEventObject(), wxWindow);
  if (menu && list) list->PopupMenu(menu, event.GetPosition());
}

void DeviceContentView::OnPictureItemContextMenu(wxDataViewEvent& event) {
  wxMenu* menu = wxGetApp().edit_menu_;
  wxWindow* list = wxDynamicCast(event.GetEventObject(), wxWindow);
  if (menu && list) list->PopupMenu(menu, event.GetPosition());
}

void DeviceContentView::OnPictureIconItemRightClick(wxListEvent& event) {
  // The generic list control reports a right click on an empty area too,
  // with no item: the menu belongs to the pictures only.
  if (event.GetIndex() < 0) return;
  wxMenu* menu = wxGetApp().edit_menu_;
  wxWindow* view = wxDynamicCast(event.GetEventObject(), wxWindow);
  // The menu opens at the current pointer position, converted to the view's client coordinates.
  if (menu && view) view->PopupMenu(menu, view->ScreenToClient(wxGetMousePosition()));
}
