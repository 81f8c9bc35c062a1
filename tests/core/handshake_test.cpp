#include <atomic>
#include <functional>
#include <thread>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/longlong.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "core/handshake.h"
#include "core/thread_event_id.h"
#include "trevanto_test.h"

namespace {

// What a handler fills in for the worker; lives on the worker's stack.
struct Answer {
  int question = 0;
  int reply = 0;
  bool handled = false;
};

// A stand-in window: counts every thread event and answers through the
// protocol's GUI side.
class StandIn : public wxEvtHandler {
 public:
  StandIn() { Bind(wxEVT_THREAD, &StandIn::OnThread, this); }

  std::function<void(wxThreadEvent&)> work;  // optional extra work
  std::atomic<int> queued{0};  // posted to it, from any thread
  std::atomic<int> events{0};
  std::atomic<int> answered{0};
  std::atomic<int> wrong_thread{0};

  void OnThread(wxThreadEvent& event) {
    ++events;
    if (!wxIsMainThread()) ++wrong_thread;
    if (event.GetId() == ID_DETECT_DEVICE_COMPLETED) return;  // no handshake
    HandshakeReply reply(event);
    if (Answer* answer = event.GetPayload<Answer*>()) {
      answer->reply = answer->question * 2;
      answer->handled = true;
    }
    if (work) work(event);
    ++answered;
  }

  void QueueEvent(wxEvent* event) override {
    ++queued;
    wxEvtHandler::QueueEvent(event);
  }
};

// Waits until `condition` holds without running the event loop, which
// would answer what a worker is waiting for.
bool WaitWithoutPumping(const std::function<bool()>& condition) {
  const wxLongLong deadline = wxGetLocalTimeMillis() + 15000 * WaitScale();
  while (!condition() && wxGetLocalTimeMillis() < deadline) wxMilliSleep(1);
  return condition();
}

// Waits, without pumping, until the GUI thread's queue holds something.
bool QueuedForTheGuiThread() {
  return WaitWithoutPumping([] { return wxAppConsole::GetInstance()->HasPendingEvents(); });
}

wxThreadEvent* Question(int id, Answer* answer) {
  wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, id);
  event->SetPayload<Answer*>(answer);
  return event;
}

class HandshakeTest : public TrevantoTest {
 protected:
  void SetUp() override {
    Handshake::Reopen();
    Handshake::SetTargetResolver(
        [this](Handshake::Target target) -> wxEvtHandler* {
          if (target == Handshake::TARGET_TOOL_BAR) return tool_bar_;
          return left_pane_;
        });
  }
  void TearDown() override {
    Handshake::SetTargetResolver(Handshake::TargetResolver());
    Handshake::Reopen();
    TrevantoTest::TearDown();
  }

  StandIn tool_bar_store_;
  StandIn left_pane_store_;
  StandIn* tool_bar_ = &tool_bar_store_;
  StandIn* left_pane_ = &left_pane_store_;
};

TEST_F(HandshakeTest, WorkerWaitsWhileGuiIsBusyAndGetsItsAnswer) {
  Answer answer;
  answer.question = 21;
  std::atomic<bool> returned{false};
  std::atomic<bool> delivered{false};
  std::thread worker([&] {
    delivered = Handshake::Request(ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN,
                                   Question(ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN,
                                            &answer));
    returned = true;
  });
  // The GUI thread is busy (not pumping): once its request is posted, the
  // worker must keep waiting; one that did not would return within the hold.
  EXPECT_TRUE(WaitWithoutPumping([&] { return left_pane_->queued == 1; }));
  wxMilliSleep(300);
  EXPECT_FALSE(returned);
  EXPECT_EQ(left_pane_->events, 0);

  EXPECT_TRUE(PumpUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_TRUE(delivered);
  EXPECT_TRUE(answer.handled);
  EXPECT_EQ(answer.reply, 42);
  EXPECT_EQ(left_pane_->events, 1);
  EXPECT_EQ(left_pane_->wrong_thread, 0);
  EXPECT_EQ(tool_bar_->events, 0);
}

TEST_F(HandshakeTest, EachEventGoesToItsRegistryTarget) {
  struct Row {
    int id;
    bool tool_bar;
  };
  const Row rows[] = {
      {ID_UPDATE_CURRENT_EXPORT_FILE, true},
      {ID_SHOW_FILE_EXIST_DIALOG, true},
      {ID_UPDATE_CURRENT_PROGRESS_STEP, true},
      {ID_EXPORT_COMPLETE, true},
      {ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN, false},
      {ID_LOAD_CAMERA_ROLL_PICTURE_END, false},
      {ID_LOAD_PHOTO_PICTURE_BEGIN, false},
      {ID_LOAD_PHOTO_PICTURE_END, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const int tool_before = tool_bar_->events;
    const int pane_before = left_pane_->events;
    Answer answer;
    std::atomic<bool> done{false};
    std::thread worker([&] {
      Handshake::Request(row.id, Question(row.id, &answer));
      done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(answer.handled);
    EXPECT_EQ(tool_bar_->events - tool_before, row.tool_bar ? 1 : 0);
    EXPECT_EQ(left_pane_->events - pane_before, row.tool_bar ? 0 : 1);
  }
}

TEST_F(HandshakeTest, StaleRequestIsStillAnswered) {
  // A handler that finds its request stale does no work, but the reply on
  // its stack still signals.
  left_pane_store_.Unbind(wxEVT_THREAD, &StandIn::OnThread, &left_pane_store_);
  int stale_handled = 0;
  left_pane_store_.Bind(wxEVT_THREAD, [&](wxThreadEvent& event) {
    HandshakeReply reply(event);
    ++stale_handled;
    return;  // stale: nothing done
  });
  Answer answer;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    Handshake::Request(ID_LOAD_PHOTO_PICTURE_END,
                       Question(ID_LOAD_PHOTO_PICTURE_END, &answer));
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(stale_handled, 1);
  EXPECT_FALSE(answer.handled);
}

TEST_F(HandshakeTest, AnotherRequestsAnswerDoesNotReleaseAWaiter) {
  // Two workers on one handshake: each returns only after its own request
  // was handled, even though both wait on the same condition.
  Answer first, second;
  first.question = 1;
  second.question = 2;
  std::atomic<int> done{0};
  std::atomic<bool> second_ok{true};
  std::thread a([&] {
    Handshake::Request(ID_UPDATE_CURRENT_EXPORT_FILE,
                       Question(ID_UPDATE_CURRENT_EXPORT_FILE, &first));
    ++done;
  });
  std::thread b([&] {
    Handshake::Request(ID_UPDATE_CURRENT_EXPORT_FILE,
                       Question(ID_UPDATE_CURRENT_EXPORT_FILE, &second));
    if (!second.handled) second_ok = false;
    ++done;
  });
  // Let both post before any is handled.
  EXPECT_TRUE(PumpUntil([&] { return done == 2; }, 5000));
  a.join();
  b.join();
  EXPECT_TRUE(first.handled);
  EXPECT_TRUE(second.handled);
  EXPECT_TRUE(second_ok);
  EXPECT_EQ(tool_bar_->events, 2);
}

TEST_F(HandshakeTest, NoTargetMeansNoPostAndNoWait) {
  tool_bar_ = NULL;
  left_pane_ = NULL;
  Answer answer;
  bool delivered = true;
  std::thread worker([&] {
    delivered = Handshake::Request(ID_SHOW_FILE_EXIST_DIALOG,
                                   Question(ID_SHOW_FILE_EXIST_DIALOG, &answer));
  });
  worker.join();  // returns without the GUI thread pumping at all
  EXPECT_FALSE(delivered);
  EXPECT_FALSE(Handshake::Post(ID_DETECT_DEVICE_COMPLETED,
                               new wxThreadEvent(wxEVT_THREAD,
                                                 ID_DETECT_DEVICE_COMPLETED)));
  PumpFor(100);  // nothing was posted, so no event can end the look
  EXPECT_EQ(tool_bar_store_.events, 0);
  EXPECT_EQ(left_pane_store_.events, 0);
}

TEST_F(HandshakeTest, ManyRoundsLoseNoSignal) {
  const int kRounds = 3000;
  std::atomic<int> finished{0};
  std::atomic<int> wrong{0};
  std::thread worker([&] {
    for (int i = 0; i < kRounds; ++i) {
      Answer answer;
      answer.question = i;
      if (!Handshake::Request(ID_UPDATE_CURRENT_PROGRESS_STEP,
                              Question(ID_UPDATE_CURRENT_PROGRESS_STEP,
                                       &answer)) ||
          answer.reply != 2 * i)
        ++wrong;
      ++finished;
    }
  });
  // The GUI thread is busy now and then, so posts also meet a GUI thread that
  // is not pumping.
  const bool all = PumpUntil(
      [&] {
        if (finished % 500 == 250) wxMilliSleep(5);
        return finished == kRounds;
      },
      60000);
  if (!all) Handshake::Close();  // never leave the worker hanging
  worker.join();
  EXPECT_TRUE(all);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(tool_bar_->events, kRounds);
  EXPECT_EQ(tool_bar_->answered, kRounds);
}

TEST_F(HandshakeTest, CloseReleasesAWaitingWorkerAndStopsPosting) {
  Answer answer;
  std::atomic<bool> returned{false};
  std::atomic<bool> delivered{true};
  std::thread worker([&] {
    delivered = Handshake::Request(ID_EXPORT_COMPLETE,
                                   Question(ID_EXPORT_COMPLETE, &answer));
    returned = true;
  });
  // The event is queued but never handled: the worker keeps waiting. A
  // loaded machine may start the worker late, so the close waits until its
  // event is in the queue (without pumping, which would answer it).
  EXPECT_TRUE(WaitWithoutPumping([&] { return tool_bar_->queued == 1; }));
  wxMilliSleep(200);  // a worker that did not wait would return meanwhile
  EXPECT_FALSE(returned);
  EXPECT_TRUE(wxAppConsole::GetInstance()->HasPendingEvents());
  Handshake::Close();
  worker.join();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(delivered);

  // After the close nothing more is posted; the one event already queued is
  // handled late and its answer finds nobody waiting.
  EXPECT_FALSE(Handshake::Request(ID_EXPORT_COMPLETE,
                                  Question(ID_EXPORT_COMPLETE, &answer)));
  EXPECT_TRUE(PumpUntil([&] { return tool_bar_->events > 0; }));
  PumpFor(100);  // no event marks that no second one comes
  EXPECT_EQ(tool_bar_->events, 1);
}

TEST_F(HandshakeTest, PostDoesNotWait) {
  std::thread worker([&] {
    EXPECT_TRUE(Handshake::Post(
        ID_DETECT_DEVICE_COMPLETED,
        new wxThreadEvent(wxEVT_THREAD, ID_DETECT_DEVICE_COMPLETED)));
  });
  worker.join();  // joined before any pumping
  EXPECT_TRUE(PumpUntil([&] { return left_pane_->events == 1; }));
  EXPECT_EQ(left_pane_->answered, 0);
}

TEST_F(HandshakeTest, RunOnGuiThreadWaitsForTheWork) {
  std::atomic<bool> ran_on_gui{false};
  std::atomic<bool> returned{false};
  bool result = false;
  // The work's call is the only thing the queue then holds.
  ASSERT_TRUE(PumpUntil([] { return !wxAppConsole::GetInstance()->HasPendingEvents(); }));
  std::thread worker([&] {
    result = Handshake::RunOnGuiThread([&] { ran_on_gui = wxIsMainThread(); });
    returned = true;
  });
  EXPECT_TRUE(QueuedForTheGuiThread());
  wxMilliSleep(100);  // a worker that did not wait would return meanwhile
  EXPECT_FALSE(returned);
  EXPECT_TRUE(PumpUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_TRUE(ran_on_gui);

  // Once closed, a waiting worker is released and the work never runs.
  std::atomic<bool> ran{false};
  returned = false;
  ASSERT_TRUE(PumpUntil([] { return !wxAppConsole::GetInstance()->HasPendingEvents(); }));
  std::thread late([&] {
    result = Handshake::RunOnGuiThread([&] { ran = true; });
    returned = true;
  });
  // Closed while the worker waits, not before it asked.
  EXPECT_TRUE(QueuedForTheGuiThread());
  Handshake::Close();
  late.join();
  EXPECT_FALSE(result);
  PumpFor(100);  // work that never runs sends nothing that could end the look
  EXPECT_FALSE(ran);
}

TEST_F(HandshakeTest, WaitForWorkersSeesThemLeave) {
  std::atomic<bool> release{false};
  std::thread worker([&] {
    WorkerScope scope;
    while (!release) wxMilliSleep(1);
  });
  while (true) {
    // Until the worker has entered its scope, nothing is running.
    if (!Handshake::WaitForWorkers(0)) break;
    wxMilliSleep(1);
  }
  EXPECT_FALSE(Handshake::WaitForWorkers(50));
  release = true;
  EXPECT_TRUE(Handshake::WaitForWorkers(5000));
  worker.join();
}

// Out of its scope is not finished: the thread may still be inside the
// toolkit's teardown, and the process must not end its static data under it.
TEST_F(HandshakeTest, WaitForWorkersWaitsUntilTheThreadIsGone) {
  std::atomic<bool> left_scope{false}, release{false};
  std::thread worker([&] {
    { WorkerScope scope; }
    left_scope = true;
    while (!release) wxMilliSleep(1);
  });
  while (!left_scope) wxMilliSleep(1);
  EXPECT_FALSE(Handshake::WaitForWorkers(50));
  release = true;
  worker.join();
  EXPECT_TRUE(Handshake::WaitForWorkers(5000));
}

}  // namespace
