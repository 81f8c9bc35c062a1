#ifndef TREVANTO_TESTS_WINDOW_CLIENT_FRAME_TEST_UTIL_H_
#define TREVANTO_TESTS_WINDOW_CLIENT_FRAME_TEST_UTIL_H_

#include <atomic>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <plist/plist.h>

#include <wx/treectrl.h>
#include <wx/window.h>

#include "core/option_config.h"
#include "device_generator.h"
#include "platform/device_library/pod_device_library.h"
#include "trevanto_test.h"
#include "window/client/trevanto_frame.h"
#include "worker_run.h"

// GUI thread only, except CountingService::scans, which the detection
// thread counts up (atomic).
//
// Wraps the device library's service: counts device-list requests, i.e.
// the scans that ran.
struct CountingService {
  void* table[POD_SERVICE_WORD_COUNT];
  void* real;
  static std::atomic<int> scans;

  void Install();
  void Uninstall();
};

// The real main frame, built the way start-up builds it; torn down with
// the registry cleared and the handshakes reopened for the next test.
class FrameTest : public TrevantoTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  TrevantoFrame* NewFrame();
  // Closes the frame and pumps until every window is gone.
  void CloseFrame();
  void AddDevice(const std::string& id, const std::string& name, uint64_t init = 0,
                 int songs = 3);
  bool ScanEnded() const;
  // Writes the device `plan`, then each of `lists` (a file name in the
  // device's folder and its tree, freed here) over the generated one; shows
  // a new frame and waits until the scan has ended and "Music" is listed.
  void ShowDevice(const devgen::DeviceSpec& plan,
                  std::initializer_list<std::pair<const char*, plist_t>> lists);
  // Selects the navigation node whose label starts with `label`.
  void Open(const char* label);

  TrevantoFrame* frame_ = NULL;
  CountingService service_;

 private:
  // The options as the test found them, back in place once the frame and
  // its workers are gone, whatever the test changed; the frame's launch
  // hooks go back to the real launcher then too.
  OptionConfig saved_options_;
};

// Moves the real pointer onto the centre of `window` (moving it again while
// the window may still be moving into place) and clicks there. False when
// the pointer never got there.
bool ClickCentre(wxWindow* window);

std::vector<std::string> ChooserNames();
std::string Utf8(const wxString& text);

// The node of `tree` whose label starts with `label`, depth first from
// `from` (the root when not given); not ok when there is none.
wxTreeItemId FindNode(wxTreeCtrl* tree, const std::string& label,
                      const wxTreeItemId& from = wxTreeItemId());

#endif  // TREVANTO_TESTS_WINDOW_CLIENT_FRAME_TEST_UTIL_H_
