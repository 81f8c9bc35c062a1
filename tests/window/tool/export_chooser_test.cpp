// The folder chooser that an export start shows when every export asks for
// its folder, opened by the export command over the real main frame: on
// the screen whatever size GTK would give it, centred on the frame and
// kept inside the display.
#include <stdlib.h>

#include <algorithm>
#include <string>

#include <gtk/gtk.h>

#include <wx/dirdlg.h>
#include <wx/display.h>

#include "app/trevanto_app.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "device_generator.h"
#include "frame_test_util.h"
#include "modal_driver.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

TrevantoApp& App() { return wxGetApp(); }

std::string Text(const wxRect& r) {
  return Utf8(wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height));
}

// Where a window of `size` centred on `over` stands, kept inside `area`.
wxPoint CentredInside(const wxRect& over, const wxSize& size, const wxRect& area) {
  const int x = over.x + over.width / 2 - size.x / 2;
  const int y = over.y + over.height / 2 - size.y / 2;
  return wxPoint(std::max(area.x, std::min(x, area.GetRight() + 1 - size.x)),
                 std::max(area.y, std::min(y, area.GetBottom() + 1 - size.y)));
}

class ExportChooserTest : public FrameTest {};

}  // namespace

// With the main frame in the middle of the screen and low on it: the
// chooser's frame lies inside the display, centred on the main frame as
// far as the display lets it, at most three quarters of the display large;
// cancelled, it starts no export.
TEST_F(ExportChooserTest, TheChooserFitsTheScreenCentredOnTheFrame) {
  devgen::DeviceSpec plan;
  plan.id = "phone";
  plan.songs = 1;
  ShowDevice(plan, {});
  OptionData::data_.select_folder = true;
  const wxRect area = wxDisplay(wxDisplay::GetFromWindow(frame_)).GetClientArea();
  const struct {
    const char* name;
    wxPoint at;
  } places[] = {
      {"middle", wxPoint((area.width - frame_->GetSize().x) / 2,
                         (area.height - frame_->GetSize().y) / 2)},
      {"low", wxPoint(area.width - frame_->GetSize().x - 10,
                      area.height - frame_->GetSize().y - 10)},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    frame_->Move(place.at);
    ASSERT_TRUE(PumpUntil(
        [&] { return ServerFrame(frame_->GetHandle()).GetPosition() == place.at; }));
    const wxRect main = ServerFrame(frame_->GetHandle());

    wxRect chooser_frame;
    wxSize chooser_size;
    ModalDriver driver;
    driver.Wait("chooser up", [] {
      wxDirDialog* chooser = ShownModal<wxDirDialog>();
      return chooser && ChooserAcceptButton(chooser) != wxPoint(-1, -1);
    });
    // Waits out the window manager's placing, or fails with the last
    // place seen. The frame comes from the server, the size from GDK,
    // which hears of a resize a moment later: both must agree.
    driver.Wait("chooser placed", [&] {
      GtkWidget* chooser = ShownModal<wxDirDialog>()->GetHandle();
      chooser_frame = ServerFrame(chooser);
      GdkWindow* native = gtk_widget_get_window(chooser);
      chooser_size = wxSize(gdk_window_get_width(native), gdk_window_get_height(native));
      return area.Contains(chooser_frame) &&
             chooser_frame.GetPosition() ==
                 CentredInside(main, chooser_frame.GetSize(), area) &&
             chooser_size.x <= area.width * 3 / 4 && chooser_size.y <= area.height * 3 / 4;
    }, [] {
      gtk_dialog_response(GTK_DIALOG(ShownModal<wxDirDialog>()->GetHandle()),
                          GTK_RESPONSE_CANCEL);
    });
    driver.Wait("chooser gone", [] { return ShownModal<wxDirDialog>() == NULL; });
    driver.Run();
    wxCommandEvent command(wxEVT_MENU, ID_MENU_EXPORT_MUSIC);
    App().tool_bar_->ProcessWindowEvent(command);
    EXPECT_TRUE(PumpUntil([&] { return driver.finished(); }));
    EXPECT_EQ(driver.failed(), "") << "chooser " << Text(chooser_frame) << ", "
                                   << chooser_size.x << " x " << chooser_size.y << " inside, over "
                                   << Text(main) << " in " << Text(area);
    EXPECT_TRUE(area.Contains(chooser_frame)) << Text(chooser_frame);
    EXPECT_LE(chooser_size.x, area.width * 3 / 4);
    EXPECT_LE(chooser_size.y, area.height * 3 / 4);
    // Cancelled: nothing started.
    EXPECT_EQ(App().progress_dialog_, nullptr);
    EXPECT_TRUE(Handshake::WaitForWorkers(0));
  }
}
