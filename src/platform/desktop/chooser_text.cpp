#include "platform/desktop/chooser_text.h"

#include <gtk/gtk.h>

#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dcclient.h>

namespace {

GtkEntry* FieldOf(const wxComboBox* chooser) {
  GtkWidget* combo = chooser ? chooser->GetHandle() : NULL;
  if (!combo || !GTK_IS_COMBO_BOX(combo)) return NULL;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(combo));
  return child && GTK_IS_ENTRY(child) ? GTK_ENTRY(child) : NULL;
}

}  // namespace

void ChooserText::AllowNarrow(wxComboBox* chooser) {
  if (!chooser) return;
  // The sizer would otherwise give the chooser the width of its longest
  // entry and push the controls beside it out of the pane.
  chooser->SetMinSize(wxSize(chooser->FromDIP(40), -1));
  if (GtkEntry* field = FieldOf(chooser)) gtk_entry_set_width_chars(field, 1);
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
  GdkRectangle area = {0, 0, 0, 0};
  gtk_entry_get_text_area(field, &area);
  wxString shown = text;
  if (area.width > 0) {
    wxClientDC dc(chooser);
    dc.SetFont(chooser->GetFont());
    shown = wxControl::Ellipsize(text, dc, wxELLIPSIZE_MIDDLE, area.width);
  }
  if (shown == Shown(chooser)) return;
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

wxString ChooserText::Shown(const wxComboBox* chooser) {
  GtkEntry* field = FieldOf(chooser);
  return field ? wxString::FromUTF8(gtk_entry_get_text(field)) : wxString();
}
