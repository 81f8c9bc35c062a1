// The program itself, run as a process on the test's display: it starts
// (splash, then its window), and closing the window ends it cleanly and
// promptly, also in the middle of a device scan.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>

#include "core/tq_app_path.h"
#include "device_generator.h"
#include "fifo_watch.h"
#include "hostile_plist.h"
#include "trevanto_test.h"

// Last: its macros (None, Status, ...) clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The program's top-level X windows, found by the process id the toolkit
// stores on each of them.
class XScreen {
 public:
  XScreen() : display_(XOpenDisplay(NULL)) {}
  ~XScreen() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != NULL; }

  // A viewable window of `pid` titled `title`, or 0.
  Window Find(pid_t pid, const std::string& title) {
    return Search(DefaultRootWindow(display_), pid, title);
  }

  void RequestClose(Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }

 private:
  Window Search(Window window, pid_t pid, const std::string& title) {
    if (Matches(window, pid, title)) return window;
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
      found = Search(children[i], pid, title);
    if (children) XFree(children);
    return found;
  }

  bool Matches(Window window, pid_t pid, const std::string& title) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = NULL;
    const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
    if (XGetWindowProperty(display_, window, pid_atom, 0, 1, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) != Success ||
        !data)
      return false;
    const pid_t owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    if (owner != pid) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) ||
        attributes.map_state != IsViewable)
      return false;
    char* name = NULL;
    if (!XFetchName(display_, window, &name) || !name) return false;
    const bool same = title == name;
    XFree(name);
    return same;
  }

  ::Display* display_;
};

class Program {
 public:
  bool Start() {
    const wxString bin = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    const std::string path = std::string(bin.utf8_str()) + "/trevanto";
    char* argv[] = {const_cast<char*>(path.c_str()), NULL};
    return posix_spawn(&pid_, path.c_str(), NULL, NULL, argv, environ) == 0;
  }
  ~Program() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, NULL, 0);
    }
  }
  bool Exited() {
    if (exited_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    exited_ = true;
    status_ = status;
    return true;
  }
  pid_t pid() const { return pid_; }
  int status() const { return status_; }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

int DeviceFoldersMade(const std::vector<std::string>& ids) {
  const std::string temp(TQAppPath::GetTemporaryDir().utf8_str());
  int made = 0;
  for (const std::string& id : ids) made += fs::exists(temp + "/" + id + "/database");
  return made;
}

}  // namespace

class ProcessExitTest : public TrevantoTest {};

// The whole life of the program: splash, then the main window after the
// splash time, a scan of the connected devices, and closing the window
// while that scan is still going through them. The program must end by
// itself within a few seconds and report success.
TEST_F(ProcessExitTest, ClosingMidScanEndsTheProgram) {
  std::vector<std::string> ids;
  devgen::DeviceSpec plan;
  plan.songs = 6000;
  plan.song_bytes = 1;
  plan.playlists = 20;
  for (int i = 0; i < 6; ++i) {
    plan.id = "dev-" + std::to_string(i);
    plan.name = "Device " + std::to_string(i);
    ASSERT_TRUE(devgen::WriteDevice(TestHome::DevicesDir(), plan));
    ids.push_back(plan.id);
  }

  XScreen display;
  ASSERT_TRUE(display.ok());
  Program program;
  ASSERT_TRUE(program.Start());

  // The splash first (it has no title), then the main window; a start under
  // the sanitizers on a loaded machine can take a minute.
  Window window = 0;
  ASSERT_TRUE(PumpUntil([&] {
    return program.Exited() || (window = display.Find(program.pid(), "Velmora Trevanto"));
  }, 120000));
  ASSERT_FALSE(program.Exited()) << "the program ended on its own";

  // The scan starts on the first idle of the shown window; close as soon
  // as it has reached its first device.
  ASSERT_TRUE(PumpUntil([&] { return DeviceFoldersMade(ids) > 0; }, 15000));
  const int made_at_close = DeviceFoldersMade(ids);
  display.RequestClose(window);
  wxStopWatch watch;
  ASSERT_TRUE(PumpUntil([&] { return program.Exited(); }, 15000))
      << "the program did not end after its window was closed";
  // The sanitizers' leak count at exit is part of the program's end there.
  EXPECT_LT(watch.Time(), 10000 * WaitScale());
  EXPECT_LT(made_at_close, static_cast<int>(ids.size())) << "closed after the scan ended";
  ASSERT_TRUE(WIFEXITED(program.status())) << "ended by signal "
                                           << WTERMSIG(program.status());
  EXPECT_EQ(WEXITSTATUS(program.status()), 0);
}

// An options file that would stop the start: a named pipe nobody writes to
// (the read used to wait in open() before any window), a deep tree in a
// disguise the old guard let through, a NUL byte in a folder (both used to
// take the process down). The program starts with its window all the same,
// and closing it ends the program cleanly.
TEST_F(ProcessExitTest, HostileOptionsFileStillShowsTheWindow) {
  const std::string options(TQAppPath::GetOptionsFilePath().utf8_str());
  const std::string deep = hostile_plist::DisguisedDeepDocuments(
      "<key>select-folder</key><false/>", hostile_plist::kCrashingLevels)[0].text;
  const std::string nul =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      "<key>music-path</key><string>/m" + std::string(1, '\0') + "x</string></dict></plist>\n";
  struct Case {
    const char* what;
    const std::string* text;  // NULL: a named pipe
  } const cases[] = {{"a named pipe", NULL}, {"a disguised deep tree", &deep},
                     {"a NUL byte in a folder", &nul}};
  XScreen display;
  ASSERT_TRUE(display.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(options);
    if (c.text) {
      ASSERT_TRUE(devgen::WriteFile(options, *c.text));
    }
    // Lets a start stuck on the pipe go on well before the wait below ends.
    FifoWatch pipe(c.text ? std::vector<std::string>{} : std::vector<std::string>{options},
                   10000);
    ASSERT_TRUE(pipe.ok());
    Program program;
    ASSERT_TRUE(program.Start());
    Window window = 0;
    EXPECT_TRUE(PumpUntil([&] {
      return program.Exited() || (window = display.Find(program.pid(), "Velmora Trevanto"));
    }, 120000));
    pipe.Done();
    EXPECT_FALSE(pipe.released()) << "the start waited for a writer to the pipe";
    if (program.Exited()) {
      const int status = program.status();
      ADD_FAILURE() << "the program ended at its start: "
                    << (WIFSIGNALED(status) ? "signal " : "exit ")
                    << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
      continue;
    }
    if (window == 0) continue;
    display.RequestClose(window);
    ASSERT_TRUE(PumpUntil([&] { return program.Exited(); }, 15000));
    ASSERT_TRUE(WIFEXITED(program.status())) << "ended by signal " << WTERMSIG(program.status());
    EXPECT_EQ(WEXITSTATUS(program.status()), 0);
  }
}
