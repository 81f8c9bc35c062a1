/*
 * Test scaffolding for the real main frame, with a wrapper around the device service that counts
 * how many scans asked for the device list. FrameTest::SetUp swaps the wrapper in; ShowDevice then
 * writes a device folder, opens a frame and pumps events until the scan has ended. TearDown undoes
 * this in a set order: frame, workers, registry and handshakes, device folder, a final scan, and
 * only then the service, options and launchers. FindNode and ClickCentre help tests find
 * navigation nodes and click real windows.
 */
#include "frame_test_util.h"

#include <filesystem>

#include <wx/button.h>
#include <wx/combobox.h>

#include "core/app_data.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "core/workers.h"
#include "window/client/left_pane.h"
#include "window/launch/launcher.h"
#include "device_generator.h"
#include "gui_probe.h"
#include "pointer.h"
#include "test_app.h"

std::atomic<int> CountingService::scans(0);

namespace {

// The wrapped service is read as a table of entry points, indexed by the same POD_SERVICE_* slots
// that Install fills in the wrapper's own table.
void** RealTable(void* self) {
  return static_cast<void**>(static_cast<CountingService*>(self)->real);
}
// Runs on the detection thread, which is why scans is atomic; it counts the request and then
// forwards it to the wrapped service.
plist_t List(void* self) {
  ++CountingService::scans;
  return reinterpret_cast<PodServiceGetDeviceListFn>(
      RealTable(self)[POD_SERVICE_GET_DEVICE_LIST])(static_cast<CountingService*>(self)->real);
}
void* Create(void* self, const char* id) {
  return reinterpret_cast<PodServiceCreateDeviceFn>(RealTable(self)[POD_SERVICE_CREATE_DEVICE])(
      static_cast<CountingService*>(self)->real, id);
}
void Free(void* self, void* device) {
  reinterpret_cast<PodServiceFreeDeviceFn>(RealTable(self)[POD_SERVICE_FREE_DEVICE])(
      static_cast<CountingService*>(self)->real, device);
}

TestApp& App() { return static_cast<TestApp&>(wxGetApp()); }


}  // namespace

void CountingService::Install() {
  table[POD_SERVICE_GET_DEVICE_LIST] = reinterpret_cast<void*>(&List);
  table[POD_SERVICE_CREATE_DEVICE] = reinterpret_cast<void*>(&Create);
  table[POD_SERVICE_FREE_DEVICE] = reinterpret_cast<void*>(&Free);
  // ExchangeService returns the service that was in place, which becomes the forwarding target.
  // The count is reset so that earlier scans do not satisfy ScanEnded.
  real = AppData::device_service_.ExchangeService(this);
  scans = 0;
}

void CountingService::Uninstall() { AppData::device_service_.ExchangeService(real); }

// Options are saved before anything can change them; TearDown puts them back.
void FrameTest::SetUp() {
  saved_options_ = OptionData::data_;
  Handshake::Reopen();
  App().InstallHandshakeTargets();
  service_.Install();
}

void FrameTest::TearDown() {
  CloseFrame();
  EXPECT_TRUE(Handshake::WaitForWorkers(10000));
  ClearRegistry();
  Handshake::Reopen();
  Workers::ClearExportStop();
  // The next test starts from an empty device table.
  for (const auto& entry : std::filesystem::directory_iterator(TestHome::DevicesDir()))
    std::filesystem::remove_all(entry.path());
  // Runs after the device folder is emptied, with the counting service still installed, so the
  // next test starts from an empty table.
  RunScanToEnd();
  // Swapped out only after the final scan, because that scan still forwards through it.
  service_.Uninstall();
  OptionData::data_ = saved_options_;
  Launcher::SetFolderLauncher(NULL);
  Launcher::SetBrowserLauncher(NULL);
  TrevantoTest::TearDown();
}

TrevantoFrame* FrameTest::NewFrame() {
  frame_ = new TrevantoFrame(NULL, -1, "Velmora Trevanto", wxDefaultPosition,
                             wxDefaultSize);
  App().trevanto_frame_ = frame_;
  return frame_;
}

void FrameTest::CloseFrame() {
  // Calling this with no frame does nothing, so TearDown can call it whether or not a test opened
  // one.
  if (!frame_) return;
  frame_->Close(true);
  EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
  frame_ = NULL;
  // The app's pointer is cleared as well, so App() accessors never reach the closed frame.
  App().trevanto_frame_ = NULL;
}

void FrameTest::AddDevice(const std::string& id, const std::string& name, uint64_t init,
                          int songs) {
  devgen::DeviceSpec plan;
  plan.id = id;
  plan.name = name;
  plan.init_result = init;
  plan.songs = songs;
  plan.photos = 2;
  ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
}

bool FrameTest::ScanEnded() const {
  // The chosen device's pictures may go into their views over some turns
  // of the loop after the scan: they are all in too.
  return CountingService::scans > 0 && App().refresh_button_ &&
         App().refresh_button_->IsEnabled() &&
         (!App().left_pane_ || !App().left_pane_->TQFillingPictures());
}

void FrameTest::ShowDevice(const devgen::DeviceSpec& plan,
                           std::initializer_list<std::pair<const char*, plist_t>> lists) {
  bool written = devgen::WriteDevice(TestHome::DevicesDir(), plan);
  for (const auto& list : lists) {
    // The write is placed before `&& written` so that each list is still written after an earlier
    // failure.
    written = devgen::WritePlist(TestHome::DevicesDir() + "/" + plan.id + "/" + list.first,
                                 list.second) && written;
    // Each tree is freed whether or not its write succeeded, since ShowDevice owns it.
    plist_free(list.second);
  }
  ASSERT_TRUE(written);
  NewFrame();
  frame_->Show();
  ASSERT_TRUE(WaitFramed(frame_));
  // A scan count of zero never counts as ended, so a refresh button that is enabled before the
  // first scan does not end the wait.
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }, 10000));
  ASSERT_TRUE(PumpUntil([] {
    return FindNode(App().navigation_tree_ctrl_, "Music").IsOk();
  }, 5000));
}

void FrameTest::Open(const char* label) {
  wxTreeCtrl* tree = App().navigation_tree_ctrl_;
  const wxTreeItemId item = FindNode(tree, label);
  ASSERT_TRUE(item.IsOk()) << label;
  tree->SelectItem(item);
}

wxTreeItemId FindNode(wxTreeCtrl* tree, const std::string& label, const wxTreeItemId& from) {
  const wxTreeItemId item = from.IsOk() ? from : tree->GetRootItem();
  if (!item.IsOk()) return wxTreeItemId();
  // Prefix match, checked before the children: "Photos" finds "Photos (4)".
  if (Utf8(tree->GetItemText(item)).rfind(label, 0) == 0) return item;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
       child = tree->GetNextChild(item, cookie)) {
    const wxTreeItemId found = FindNode(tree, label, child);
    if (found.IsOk()) return found;
  }
  return wxTreeItemId();
}

std::vector<std::string> ChooserNames() {
  std::vector<std::string> names;
  wxComboBox* chooser = App().selection_combo_box_;
  for (unsigned int i = 0; chooser && i < chooser->GetCount(); ++i)
    names.push_back(Utf8(chooser->GetString(i)));
  return names;
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

bool ClickCentre(wxWindow* window) {
  // The window manager may still be placing the window: follow its centre.
  const bool there = PumpUntil([&] {
    const wxRect rect = window->GetScreenRect();
    // The move is repeated until the window's rectangle stays the same across a move, so the
    // pointer ends on the settled centre.
    return Pointer::MoveTo(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)) &&
           window->GetScreenRect() == rect;
  });
  return there && Pointer::Click();
}
