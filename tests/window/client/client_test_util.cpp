/*
 * GTK helpers for client tests. HostFrame shows itself at a fixed place and fills its client area
 * with one held child. Other helpers wait for GTK's allocation, append fixed rows to public and
 * picture lists, read column-0 marks and count column-0 value changes. Cell and header points
 * combine the tree view's screen origin with wxDataViewCtrl item rectangles, so callers wait with
 * WaitAllocated before using them.
 */
#include "client_test_util.h"

#include <gtk/gtk.h>

#include <wx/bitmap.h>
#include <wx/sizer.h>

#include "app/trevanto_app.h"
#include "gui_probe.h"
#include "pointer.h"
#include "trevanto_test.h"


HostFrame::HostFrame(const wxSize& client)
    : wxFrame(NULL, wxID_ANY, "client test", wxPoint(40, 40), wxDefaultSize) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
  SetClientSize(client);
  Show();
  WaitFramed(this);
}

void HostFrame::Hold(wxWindow* child) {
  // Proportion 1 with wxEXPAND makes the single child take the whole client area.
  GetSizer()->Add(child, 1, wxEXPAND);
  Layout();
  // A timeout is recorded as a test failure, not returned to the caller.
  EXPECT_TRUE(WaitAllocated(child));
}

bool WaitAllocated(wxWindow* window) {
  // Layout sets the toolkit's size at once; GTK hands the widget its place
  // on a later frame, and cell rectangles and screen points read before
  // that are stale.
  GtkWidget* widget = window->GetHandle();
  // Checked on each pump: the widget must be mapped and its GTK allocation must equal the wx size
  // in both axes.
  return PumpUntil([&] {
    GtkAllocation given;
    gtk_widget_get_allocation(widget, &given);
    return gtk_widget_get_mapped(widget) &&
           given.width == window->GetSize().x && given.height == window->GetSize().y;
  });
}

namespace {
wxVariant Icon() {
  wxVariant icon;
  // Every row gets the same 16x16 bitmap for the bitmap column.
  icon << wxBitmap(16, 16);
  return icon;
}
}  // namespace

void FillPublicList(wxDataViewListCtrl* list, int rows, bool checked) {
  for (int r = 0; r < rows; ++r) {
    wxVector<wxVariant> values;
    // The values must match the public list's eight model columns in order: toggle, bitmap, title,
    // time, size, genre, artist and album.
    values.push_back(wxVariant(checked));
    values.push_back(Icon());
    values.push_back(wxVariant(wxString::Format("Song %d", r)));
    values.push_back(wxVariant(wxString("3:25")));
    values.push_back(wxVariant(wxString("4.00MB")));
    values.push_back(wxVariant(wxString("Rock")));
    values.push_back(wxVariant(wxString("Artist")));
    values.push_back(wxVariant(wxString("Album")));
    list->AppendItem(values);
  }
}

void FillPictureList(wxDataViewListCtrl* list, int rows, bool checked) {
  for (int r = 0; r < rows; ++r) {
    wxVector<wxVariant> values;
    values.push_back(wxVariant(checked));
    values.push_back(Icon());
    // Row 7 is titled "IMG_0007.JPG".
    values.push_back(wxVariant(wxString::Format("IMG_%04d.JPG", r)));
    values.push_back(wxVariant(wxString("2012-05-01 10:00")));
    values.push_back(wxVariant(wxString("1.20MB")));
    list->AppendItem(values);
  }
}

std::vector<bool> Marks(wxDataViewListCtrl* list) {
  std::vector<bool> marks;
  for (int r = 0; r < list->GetItemCount(); ++r) marks.push_back(list->GetToggleValue(r, 0));
  return marks;
}

int CountChecked(wxDataViewListCtrl* list) {
  int n = 0;
  // Each true mark adds 1.
  for (bool mark : Marks(list)) n += mark;
  return n;
}

namespace {
wxPoint TreeOrigin(wxDataViewListCtrl* list) {
  gint x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(list->GtkGetTreeView()), &x, &y);
  return wxPoint(x, y);
}
}  // namespace

wxPoint CellPoint(wxDataViewListCtrl* list, int row, int column, const wxPoint& offset) {
  const wxRect cell = list->GetItemRect(list->RowToItem(row), list->GetColumn(column));
  return TreeOrigin(list) + cell.GetTopLeft() + offset;
}

wxPoint CellCentre(wxDataViewListCtrl* list, int row, int column) {
  const wxRect cell = list->GetItemRect(list->RowToItem(row), list->GetColumn(column));
  return TreeOrigin(list) + wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
}

wxPoint HeaderCentre(wxDataViewListCtrl* list, int column) {
  // The header fills the tree view above its first row.
  const wxRect cell = list->GetItemRect(list->RowToItem(0), list->GetColumn(column));
  // The header spans from 0 to row 0's top, so its centre is cell.y / 2, e.g. a row top at 28
  // gives 14; the list needs at least one row.
  return TreeOrigin(list) + wxPoint(cell.x + cell.width / 2, cell.y / 2);
}

void MoveTo(const wxPoint& screen) { Pointer::MoveTo(screen); }

void ClickAt(const wxPoint& screen) { Pointer::ClickAt(screen); }

ValueChangeCounter::ValueChangeCounter(wxDataViewListCtrl* list) : list_(list) {
  list_->Bind(wxEVT_DATAVIEW_ITEM_VALUE_CHANGED, &ValueChangeCounter::OnChanged, this);
}

ValueChangeCounter::~ValueChangeCounter() {
  list_->Unbind(wxEVT_DATAVIEW_ITEM_VALUE_CHANGED, &ValueChangeCounter::OnChanged, this);
}

void ValueChangeCounter::OnChanged(wxDataViewEvent& event) {
  // Only changes of column 0, the check boxes, are counted.
  if (event.GetColumn() == 0) ++count_;
  event.Skip();  // the content view's own handler runs as well
}
