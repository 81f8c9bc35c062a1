#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/url.h>

#include "app/trevanto_app.h"
#include "core/domain_option.h"
#include "core/product_info.h"
#include "core/tq_app_path.h"
#include "frame_test_util.h"
#include "http_test_server.h"
#include "pointer.h"
#include "screen_probe.h"
#include "test_home.h"
#include "window/client/right_pane.h"
#include "window/launch/launcher.h"
#include "window/tool/command_id.h"
#include "window/tool/tool_bar.h"

namespace {

std::vector<std::string> launched;
bool RecordLaunch(const wxString& url, int flags) {
  launched.push_back(Utf8(url) + (flags == 0 ? "" : " flags " + std::to_string(flags)));
  return true;
}

const char kDownload[] = "https://download.example/trevanto/get.html";

// A URL file whose fifth value is `stem`; with `positions` below six it
// stops early. `more` goes into the root after the links.
std::string WriteUrlFile(const std::string& stem, int positions = 6,
                         const std::string& more = "") {
  const std::string values[] = {"https://help.example/", "https://buy.example/",
                                "https://support.example/", "https://home.example/",
                                stem, kDownload};
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<option><urls>\n";
  for (int i = 0; i < positions; ++i) text += "  <v>" + values[i] + "</v>\n";
  text += "</urls>" + more + "</option>\n";
  const std::string path = TestHome::Path() + "/option.cfg";
  std::ofstream(path) << text;
  return path;
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  all.reserve(text.size() * times);
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// The update check driven through the Help menu's command against a server
// of the test's own; the frame's message is read back.
class UpdateCheckTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    NewFrame();
    // Short, so the silent server's case ends soon; long enough for a busy
    // machine's loopback.
    DomainOption::SetUpdateTimeout(3000);
    Launcher::SetBrowserLauncher(&RecordLaunch);
    launched.clear();
  }
  void TearDown() override {
    DomainOption::SetUpdateTimeout(DomainOption::kDefaultUpdateTimeoutMs);
    TQAppPath::OverrideUrlFilePath(wxEmptyString);
    FrameTest::TearDown();
  }

  // Picks "Check for Update"; returns the one message shown afterwards,
  // answered with `answer`.
  DialogAnswerer::Seen CheckForUpdate(int answer) {
    DialogAnswerer boxes;
    boxes.Add(answer);
    wxCommandEvent command(wxEVT_MENU, ID_MENU_CHECK_FOR_UPDATE);
    command.SetEventObject(App().tool_bar_);
    App().tool_bar_->GetEventHandler()->ProcessEvent(command);
    // The answer is queued: nothing is shown while the command runs.
    EXPECT_EQ(boxes.seen().size(), 0u);
    EXPECT_TRUE(PumpUntil([&] { return boxes.seen().size() == 1; }));
    PumpFor(50);  // no event marks that no second message comes
    EXPECT_EQ(boxes.seen().size(), 1u);
    return boxes.seen().empty() ? DialogAnswerer::Seen{} : boxes.seen().back();
  }

  static TrevantoApp& App() { return wxGetApp(); }
};

}  // namespace

TEST_F(UpdateCheckTest, AnswersEndInTheFramesMessage) {
  HttpTestServer server;
  const std::string alias = Utf8(TQAppPath::GetWholeProductAlias());
  const std::string installed = Utf8(ProductInfo::GetVersion());
  const std::string failed = "Update failed!Please check if the network is available.";
  const std::string latest =
      "This version of " + alias + "(" + installed + ") is the latest version.";
  auto newer = [&](const std::string& version) {
    return "A new version of " + alias + "(" + version +
           ") is available. Click Yes to open download page.";
  };
  auto entry = [&](const std::string& version) {
    return "<product name=\"" + alias + "\" version=\"" + version + "\"/>";
  };
  auto document = [](const std::string& nodes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>" + nodes + "</versions>";
  };
  const std::string http = "http://127.0.0.1:" + std::to_string(server.port());
  const std::string refused = "http://127.0.0.1:" + std::to_string(HttpTestServer::RefusedPort());
  // Deep enough, and still under 1 MiB, that freeing its tree would exhaust
  // the stack.
  const std::string deep_nodes = Repeat("<a>", 149000) + Repeat("</a>", 149000);
  const std::string shallow_nodes = Repeat("<a>", 30) + Repeat("</a>", 30);
  const std::string longest_version = "99" + Repeat(".0", 15);  // 32 characters

  enum Reach { SERVED, NOT_ASKED };
  struct Case {
    std::string name;
    std::string stem;  // fifth value of the URL file
    HttpTestServer::Behaviour behaviour;
    std::string answer;
    int reply;  // to the message
    std::string message;
    Reach reach;
    std::vector<std::string> launched;
    std::string target = "/u/trevanto-update.xml";  // of the GET
  };
  const Case cases[] = {
      {"a newer version, answered Yes: the URL file's download page opens", http + "/u/trevanto",
       HttpTestServer::ANSWER, HttpTestServer::Ok(document(entry("999.0.1"))), wxID_YES,
       newer("999.0.1"), SERVED, {kDownload}},
      {"a newer version, answered No", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("2.1.12"))), wxID_NO, newer("2.1.12"), SERVED, {}},
      {"the same version", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry(installed))), wxID_OK, latest, SERVED, {}},
      {"an older version", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("2.1.9"))), wxID_OK, latest, SERVED, {}},
      {"two matching nodes: the later wins (older)", http + "/u/trevanto",
       HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("999.0") + "<other a=\"x\"/>" + entry("1.0"))),
       wxID_OK, latest, SERVED, {}},
      {"two matching nodes: the later wins (newer)", http + "/u/trevanto",
       HttpTestServer::ANSWER, HttpTestServer::Ok(document(entry("1.0") + entry("3.0"))),
       wxID_NO, newer("3.0"), SERVED, {}},
      {"names are never read; the value after the alias is the version",
       http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document("<x b=\"7.0\" c=\"" + alias + "\" d=\"4.5\" e=\"" + alias +
                                   "\"/>")),
       wxID_NO, newer("4.5"), SERVED, {}},
      {"the alias as a node's last attribute gives no version", http + "/u/trevanto",
       HttpTestServer::ANSWER,
       HttpTestServer::Ok(document("<product version=\"999.0\" name=\"" + alias + "\"/>")),
       wxID_OK, failed, SERVED, {}},
      {"an alias in other letter case does not match", http + "/u/trevanto",
       HttpTestServer::ANSWER,
       HttpTestServer::Ok(document("<product name=\"velmora trevanto\" version=\"999.0\"/>")),
       wxID_OK, failed, SERVED, {}},
      {"a server that never answers: the time-out ends it", http + "/u/trevanto",
       HttpTestServer::NEVER_ANSWER, "", wxID_OK, failed, SERVED, {}},
      {"a server that trickles its answer: the time-out bounds the whole fetch",
       http + "/u/trevanto", HttpTestServer::TRICKLE,
       HttpTestServer::Ok(document(entry("999.0"))), wxID_OK, failed, SERVED, {}},
      {"an answer whose connection stays open after its announced body",
       http + "/u/trevanto", HttpTestServer::ANSWER_AND_HOLD,
       "HTTP/1.1 200 OK\r\nContent-Length: " +
           std::to_string(document(entry("5.0")).size()) + "\r\n\r\n" +
           document(entry("5.0")),
       wxID_NO, newer("5.0"), SERVED, {}},
      {"a body shorter than announced", http + "/u/trevanto", HttpTestServer::ANSWER,
       "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + document(entry("5.0")), wxID_OK,
       failed, SERVED, {}},
      {"a refused connection", refused + "/u/trevanto", HttpTestServer::ANSWER, "", wxID_OK,
       failed, NOT_ASKED, {}},
      {"a document that is not XML", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok("version 999.0 of " + alias + " <"), wxID_OK, failed, SERVED, {}},
      {"a server error page holding a document", http + "/u/trevanto",
       HttpTestServer::ANSWER,
       "HTTP/1.0 404 Not Found\r\n\r\n" + document(entry("999.0")), wxID_OK, failed, SERVED,
       {}},
      {"a document larger than 1 MiB is refused", http + "/u/trevanto",
       HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("999.0") + "<!--" + std::string(1100000, 'x') + "-->")),
       wxID_OK, failed, SERVED, {}},
      {"a document just under the limit is read", http + "/u/trevanto",
       HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("999.0") + "<!--" + std::string(1000000, 'x') + "-->")),
       wxID_NO, newer("999.0"), SERVED, {}},
      {"a deeply nested document is refused", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("999.0") + deep_nodes)), wxID_OK, failed, SERVED, {}},
      {"modest nesting is read", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("999.0") + shallow_nodes)), wxID_NO, newer("999.0"),
       SERVED, {}},
      {"a document declaring entities is refused", http + "/u/trevanto",
       HttpTestServer::ANSWER,
       HttpTestServer::Ok("<!DOCTYPE versions [<!ENTITY v \"999.0\">]>\n<versions>"
                          "<product name=\"" + alias + "\" version=\"&v;\"/></versions>"),
       wxID_OK, failed, SERVED, {}},
      {"entities declared after a DOCTYPE inside a comment are refused too",
       http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok("<!-- <!DOCTYPE versions> -->\n"
                          "<!DOCTYPE versions [<!ENTITY v \"999.0\">]>\n<versions>"
                          "<product name=\"" + alias + "\" version=\"&v;\"/></versions>"),
       wxID_OK, failed, SERVED, {}},
      // The frame shows the version in its question: a text that is no
      // version number is a failed check, not a box wider than the screen.
      {"a 200,000-character version text", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry(Repeat("9", 200000)))), wxID_OK, failed, SERVED, {}},
      {"a version of the longest length taken", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry(longest_version))), wxID_NO, newer(longest_version),
       SERVED, {}},
      {"a version one character longer", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry(longest_version + "0"))), wxID_OK, failed, SERVED, {}},
      {"letters after the digits", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("3.0-rc1"))), wxID_NO, newer("3.0-rc1"), SERVED, {}},
      {"a version with a space", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("3.0 beta"))), wxID_OK, failed, SERVED, {}},
      {"a version that starts with a letter", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("v3.0"))), wxID_OK, failed, SERVED, {}},
      {"a version with markup characters", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("3.0&lt;b&gt;"))), wxID_OK, failed, SERVED, {}},
      {"a version with a line break", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("3.0&#10;4.0"))), wxID_OK, failed, SERVED, {}},
      {"a version of other digits than ASCII", http + "/u/trevanto", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("\xef\xbc\x93.0"))), wxID_OK, failed, SERVED, {}},
      {"an https address is not fetched: plain HTTP only",
       "https://127.0.0.1:" + std::to_string(server.port()) + "/u/trevanto",
       HttpTestServer::ANSWER, HttpTestServer::Ok(document(entry("999.0"))), wxID_OK, failed,
       NOT_ASKED, {}},
      {"line breaks in the address go out escaped and add no header",
       http + "/u/a%0d%0aX: 1\r\nY: 2", HttpTestServer::ANSWER,
       HttpTestServer::Ok(document(entry("999.0"))), wxID_NO, newer("999.0"), SERVED, {},
       "/u/a%0d%0aX:%201%0aY:%202-update.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    launched.clear();
    TQAppPath::OverrideUrlFilePath(wxString::FromUTF8(WriteUrlFile(c.stem)));
    server.Serve(c.behaviour, c.answer);

    const DialogAnswerer::Seen seen = CheckForUpdate(c.reply);
    EXPECT_EQ(seen.title, alias);
    EXPECT_EQ(seen.message, c.message);
    EXPECT_EQ(launched, c.launched);

    const std::vector<std::string> requests = server.requests();
    if (c.reach == NOT_ASKED) {
      EXPECT_TRUE(requests.empty());
      continue;
    }
    // One plain GET of the fifth value with "-update.xml" appended directly.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")),
              "GET " + c.target + " HTTP/1.0");
    EXPECT_EQ(requests[0].find("\nX:"), std::string::npos);
    EXPECT_EQ(requests[0].find("\nY:"), std::string::npos);
    EXPECT_NE(requests[0].find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"),
              std::string::npos);
  }
}

// The fetch blocks the window, which then takes no input: while it waits,
// the pointer over the frame is the busy pointer, and once the check has
// ended it is the frame's own again. The server holds the request, without
// a word, until the pointer has been read as the X server shows it.
TEST_F(UpdateCheckTest, TheBusyPointerShowsWhileTheWindowWaits) {
  // Before the server, whose thread reads them, so they outlive it.
  std::mutex mutex;
  std::vector<std::string> during;  // guarded by mutex
  HttpTestServer server;
  const std::string alias = Utf8(TQAppPath::GetWholeProductAlias());
  const std::string installed = Utf8(ProductInfo::GetVersion());
  TQAppPath::OverrideUrlFilePath(wxString::FromUTF8(
      WriteUrlFile("http://127.0.0.1:" + std::to_string(server.port()) + "/u/trevanto")));
  server.Serve(HttpTestServer::ANSWER,
               HttpTestServer::Ok("<versions><p name=\"" + alias + "\" version=\"" +
                                  installed + "\"/></versions>"));
  server.OnRequest([&] {
    const std::string shown = ShownCursorName();
    std::lock_guard<std::mutex> lock(mutex);
    during.push_back(shown);
  });
  // The answer ends the wait, not the time-out, however slow the reading.
  DomainOption::SetUpdateTimeout(60000);

  frame_->Show();
  ASSERT_TRUE(PumpUntil([&] { return ScanEnded(); }));
  wxWindow* pane = App().right_pane_;
  ASSERT_NE(pane, nullptr);
  const wxRect area = pane->GetScreenRect();
  ASSERT_TRUE(Pointer::MoveTo(wxPoint(area.x + area.width / 2, area.y + area.height / 2)));
  const std::string before = ShownCursorName();
  EXPECT_NE(before, "watch");

  const DialogAnswerer::Seen seen = CheckForUpdate(wxID_OK);
  EXPECT_EQ(seen.message,
            "This version of " + alias + "(" + installed + ") is the latest version.");
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(during, std::vector<std::string>{"watch"});
  }
  EXPECT_TRUE(PumpUntil([&] { return ShownCursorName() == before; }))
      << "the pointer stayed " << ShownCursorName();
}

// Without an update address (a URL file of four positions, or none at all)
// the check fails at once, and the frame says so.
TEST_F(UpdateCheckTest, NoUpdateAddressFails) {
  for (const bool with_file : {true, false}) {
    SCOPED_TRACE(with_file ? "four positions" : "no URL file");
    TQAppPath::OverrideUrlFilePath(
        with_file ? wxString::FromUTF8(WriteUrlFile("unused", 4))
                  : wxString::FromUTF8(TestHome::Path() + "/missing.cfg"));
    const DialogAnswerer::Seen seen = CheckForUpdate(wxID_OK);
    EXPECT_EQ(seen.message, "Update failed!Please check if the network is available.");
  }
}

// A URL file the reader refuses, however good its links, means no links:
// the check fails at once and the server is never asked.
TEST_F(UpdateCheckTest, RefusedUrlFileFails) {
  HttpTestServer server;
  const std::string served = "http://127.0.0.1:" + std::to_string(server.port()) + "/u/trevanto";
  const std::string alias = Utf8(TQAppPath::GetWholeProductAlias());
  server.Serve(HttpTestServer::ANSWER,
               HttpTestServer::Ok("<versions><p name=\"" + alias +
                                  "\" version=\"999.0\"/></versions>"));
  const struct {
    const char* what;
    std::string more;
  } cases[] = {
      {"past the size limit",
       "<!--" + std::string(DomainOption::kMaxUrlFileBytes, ' ') + "-->"},
      {"nested 200,000 levels deep", Repeat("<c>", 200000) + Repeat("</c>", 200000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TQAppPath::OverrideUrlFilePath(wxString::FromUTF8(WriteUrlFile(served, 6, c.more)));
    const DialogAnswerer::Seen seen = CheckForUpdate(wxID_OK);
    EXPECT_EQ(seen.message, "Update failed!Please check if the network is available.");
    EXPECT_TRUE(server.requests().empty());
  }
}

// No top window: the answer is dropped, nothing is shown.
TEST_F(UpdateCheckTest, AnswerWithoutTopWindowIsDropped) {
  HttpTestServer server;
  CloseFrame();
  DomainOption links(wxString::FromUTF8(
      WriteUrlFile("http://127.0.0.1:" + std::to_string(server.port()) + "/u/trevanto")));
  server.Serve(HttpTestServer::ANSWER, HttpTestServer::Ok("<v/>"));
  DialogAnswerer boxes;
  links.StartCheckVersionNoForUpdate(App().GetTopWindow());
  EXPECT_EQ(server.requests().size(), 1u);
  PumpFor(200);  // a dropped answer sends nothing that could end the look
  EXPECT_TRUE(boxes.seen().empty());
}

// The answer goes to the handler the caller names, not to whichever window
// is on top: the frame, still open, shows nothing.
TEST_F(UpdateCheckTest, AnswerGoesToTheNamedHandler) {
  HttpTestServer server;
  const std::string alias = Utf8(TQAppPath::GetWholeProductAlias());
  DomainOption links(wxString::FromUTF8(
      WriteUrlFile("http://127.0.0.1:" + std::to_string(server.port()) + "/u/trevanto")));
  server.Serve(HttpTestServer::ANSWER,
               HttpTestServer::Ok("<versions><p name=\"" + alias +
                                  "\" version=\"999.0.1\"/></versions>"));
  wxEvtHandler receiver;
  std::vector<std::pair<int, std::string>> answers;
  receiver.Bind(wxEVT_CHECK_FOR_UPDATE, [&](wxCommandEvent& event) {
    answers.emplace_back(event.GetId(), Utf8(event.GetString()));
  });
  DialogAnswerer boxes;
  links.StartCheckVersionNoForUpdate(&receiver);
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(PumpUntil([&] { return !answers.empty(); }));
  PumpFor(100);  // no event marks that no second answer comes
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, 0);
  EXPECT_EQ(answers[0].second, "999.0.1");
  EXPECT_TRUE(boxes.seen().empty());
}

// The sample URL file's update address is on a reserved domain and https,
// which the plain HTTP client never fetches: a default run's check ends in
// the failure message without going to the network.
TEST_F(UpdateCheckTest, SampleUrlFileStaysOffTheNetwork) {
  const DomainOption sample(TQAppPath::GetUrlFilePath());
  const wxURL address(sample.update_url_);
  EXPECT_EQ(address.GetScheme(), "https");
  EXPECT_TRUE(address.GetServer().EndsWith(".example")) << Utf8(address.GetServer());
  const DialogAnswerer::Seen seen = CheckForUpdate(wxID_OK);
  EXPECT_EQ(seen.message, "Update failed!Please check if the network is available.");
}
