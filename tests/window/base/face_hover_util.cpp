#include "face_hover_util.h"

#include <cstdlib>

#include <gtk/gtk.h>
#include <wx/utils.h>

#include "gui_probe.h"
#include "pointer.h"
#include "trevanto_test.h"

wxImage FaceImage(int width, int height, const wxColour& colour, int ring) {
  wxImage image(width, height);
  image.InitAlpha();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
      const bool inside = x >= ring && y >= ring && x < width - ring &&
                          y < height - ring;
      image.SetAlpha(x, y, inside ? 255 : 0);
    }
  }
  return image;
}

wxImage OverlayImage(int width, int height, const wxColour& colour, int side) {
  wxImage image(width, height);
  image.InitAlpha();
  const int left = (width - side) / 2;
  const int top = (height - side) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
      const bool inside = x >= left && x < left + side && y >= top &&
                          y < top + side;
      image.SetAlpha(x, y, inside ? 255 : 0);
    }
  }
  return image;
}

wxImage PatternImage(int width, int height) {
  wxImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.SetRGB(x, y, 40 + x * 8, 40 + y * 8, 200);
  return image;
}

::testing::AssertionResult Shows(wxWindow* window, const wxPoint& point,
                                 const wxColour& colour) {
  wxColour seen;
  if (PumpUntil([&] {
        return SameColour(seen = ScreenPixel(window, point), colour, kScreenTolerance);
      }, 2000))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen shows " << ColourText(seen)
                                       << " instead of " << ColourText(colour);
}

namespace {
// Whether a mapped top-level widget of GTK type `type_name` exists.
bool ToplevelShown(const char* type_name) {
  bool shown = false;
  GList* all = gtk_window_list_toplevels();
  for (GList* item = all; item != NULL; item = item->next) {
    GtkWidget* widget = GTK_WIDGET(item->data);
    if (g_strcmp0(G_OBJECT_TYPE_NAME(widget), type_name) == 0 &&
        gtk_widget_get_mapped(widget))
      shown = true;
  }
  g_list_free(all);
  return shown;
}
}  // namespace

bool ToolTipShown() { return ToplevelShown("GtkTooltipWindow"); }

namespace {
void AppendLabels(GtkWidget* widget, std::string* text) {
  if (GTK_IS_LABEL(widget)) *text += gtk_label_get_text(GTK_LABEL(widget));
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child != NULL; child = child->next)
    AppendLabels(GTK_WIDGET(child->data), text);
  g_list_free(children);
}
}  // namespace

std::string ShownToolTipText() {
  std::string text;
  GList* all = gtk_window_list_toplevels();
  for (GList* item = all; item != NULL; item = item->next) {
    GtkWidget* widget = GTK_WIDGET(item->data);
    if (g_strcmp0(G_OBJECT_TYPE_NAME(widget), "GtkTooltipWindow") == 0 &&
        gtk_widget_get_mapped(widget))
      AppendLabels(widget, &text);
  }
  g_list_free(all);
  return text;
}

ToolTipShows::ToolTipShows() {
  signal_ = g_signal_lookup("show", GTK_TYPE_WIDGET);
  hook_ = g_signal_add_emission_hook(
      signal_, 0,
      [](GSignalInvocationHint*, guint n_values, const GValue* values, gpointer self) -> gboolean {
        if (n_values > 0 &&
            g_strcmp0(G_OBJECT_TYPE_NAME(g_value_get_object(&values[0])), "GtkTooltipWindow") == 0)
          ++static_cast<ToolTipShows*>(self)->count_;
        return TRUE;
      },
      this, NULL);
}

ToolTipShows::~ToolTipShows() { g_signal_remove_emission_hook(signal_, hook_); }

bool HoverUntilToolTip(const wxPoint& at) {
  // A tip comes a while after a move over its widget; on a loaded machine a
  // move may come too early or be lost, so the pointer moves again.
  for (int i = 0; i < 10; ++i) {
    Pointer::MoveTo(at + wxPoint(i % 2, 0));
    if (PumpUntil(&ToolTipShown, 2500)) return true;
  }
  return false;
}

bool MessageBoxShown() { return ToplevelShown("GtkMessageDialog"); }

KitFrame::KitFrame(const wxBitmap* background, const wxSize& client)
    : wxFrame(NULL, wxID_ANY, "kit", wxPoint(100, 100), wxDefaultSize) {
  SetClientSize(client);
  panel_ = new TiledPanel;
  panel_->Create(this, wxID_ANY, wxPoint(0, 0), client, wxBORDER_NONE);
  if (background != NULL) panel_->SetBackgroundBitmap(*background);
  const std::function<bool()> painted = PaintWatch(panel_);
  Show();
  Raise();
  // Input sent before the window manager has framed the window lands on no
  // window, and a loaded machine may take seconds over it.
  WaitFramed(this);
  // Tests read the panel's background off the screen.
  PumpUntil(painted);
  // Kept as a pause: without it a menu button's first press here can arrive
  // and yet open no menu, and no state of the toolkit shows when it would.
  PumpFor(200);
}

void MovePointer(wxWindow* window, const wxPoint& point) {
  Pointer::MoveTo(window->ClientToScreen(point));
}

std::function<bool()> PaintWatch(wxWindow* window) {
  std::shared_ptr<bool> painted = std::make_shared<bool>(false);
  window->Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
    *painted = true;
    event.Skip();
  });
  return [painted] { return *painted; };
}

void LiveWindows::Watch(wxWindow* window) {
  ++*count_;
  std::shared_ptr<int> count = count_;
  window->Bind(wxEVT_DESTROY, [count, window](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == window) --*count;
    event.Skip();
  });
}
