#include "platform/desktop/chooser_text.h"

#include <gtk/gtk.h>

#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dcclient.h>

namespace {

// What the field was given to show, and what it shows of it.
struct FieldText {
  wxString whole;
  wxString shown;
};

const char kFieldText[] = "trevanto-chooser-text";

GtkEntry* FieldOf(const wxComboBox* chooser) {
  GtkWidget* combo = chooser ? chooser->GetHandle() : NULL;
  if (!combo || !GTK_IS_COMBO_BOX(combo)) return NULL;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(combo));
  return child && GTK_IS_ENTRY(child) ? GTK_ENTRY(child) : NULL;
}

wxString FieldShows(GtkEntry* field) { return wxString::FromUTF8(gtk_entry_get_text(field)); }

void FreeFieldText(gpointer text) { delete static_cast<FieldText*>(text); }

// Shortens the field's whole text to the room the field has now.
void Fit(wxComboBox* chooser, GtkEntry* field) {
  FieldText* text = static_cast<FieldText*>(g_object_get_data(G_OBJECT(field), kFieldText));
  if (!text) return;
  GdkRectangle area = {0, 0, 0, 0};
  gtk_entry_get_text_area(field, &area);
  wxString shown = text->whole;
  if (area.width > 0) {
    wxClientDC dc(chooser);
    dc.SetFont(chooser->GetFont());
    shown = wxControl::Ellipsize(text->whole, dc, wxELLIPSIZE_MIDDLE, area.width);
  }
  text->shown = shown;
  if (shown == FieldShows(field)) return;
  // The combo box takes a changed field for a new, unlisted value and drops
  // its selection, and the toolkit would report a text change: both are
  // kept out meanwhile.
  GtkWidget* combo = chooser->GetHandle();
  chooser->GTKDisableEvents();
  g_signal_handlers_block_matched(field, G_SIGNAL_MATCH_DATA, 0, 0, NULL, NULL, combo);
  gtk_entry_set_text(field, shown.utf8_str());
  g_signal_handlers_unblock_matched(field, G_SIGNAL_MATCH_DATA, 0, 0, NULL, NULL, combo);
  chooser->GTKEnableEvents();
  gtk_editable_set_position(GTK_EDITABLE(field), 0);
}

// The field has its new room only once GTK has allocated it, after the
// toolkit's size events: the text follows that room.
void OnFieldAllocated(GtkWidget* widget, GdkRectangle*, gpointer chooser) {
  GtkEntry* field = GTK_ENTRY(widget);
  const FieldText* text = static_cast<FieldText*>(g_object_get_data(G_OBJECT(field), kFieldText));
  // A field that shows something else now (the chooser was emptied, or
  // another entry chosen without Show) is left alone.
  if (!text || text->shown != FieldShows(field)) return;
  Fit(static_cast<wxComboBox*>(chooser), field);
}

}  // namespace

void ChooserText::AllowNarrow(wxComboBox* chooser) {
  if (!chooser) return;
  // The sizer would otherwise give the chooser the width of its longest
  // entry and push the controls beside it out of the pane.
  chooser->SetMinSize(wxSize(chooser->FromDIP(40), -1));
  if (GtkEntry* field = FieldOf(chooser)) {
    gtk_entry_set_width_chars(field, 1);
    // The chooser's widget, and so the field, goes with the chooser.
    g_signal_connect_after(field, "size-allocate", G_CALLBACK(OnFieldAllocated), chooser);
  }
  // The drop-down list shortens long entries the same way.
  GtkWidget* combo = chooser->GetHandle();
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(combo));
  for (GList* cell = cells; cell; cell = cell->next)
    if (GTK_IS_CELL_RENDERER_TEXT(cell->data))
      g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_MIDDLE, NULL);
  g_list_free(cells);
}

void ChooserText::Show(wxComboBox* chooser, const wxString& text) {
  GtkEntry* field = FieldOf(chooser);
  if (!field) return;
  FieldText* kept = new FieldText;
  kept->whole = text;
  g_object_set_data_full(G_OBJECT(field), kFieldText, kept, &FreeFieldText);
  Fit(chooser, field);
}

wxString ChooserText::Shown(const wxComboBox* chooser) {
  GtkEntry* field = FieldOf(chooser);
  return field ? FieldShows(field) : wxString();
}
