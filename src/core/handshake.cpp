#include "core/handshake.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/utils.h>

#include "core/app_data.h"
#include "core/thread_event_id.h"

struct Handshake::Channel {
  int event_id;
  Handshake::Target target;
  wxMutex* lock;
  wxCondition* cond;
  // Guarded by *lock. Requests are numbered so that a wake-up without the
  // answer to this request (another request's, or a spurious one) waits again.
  long posted;
  long answered;
};

namespace {

Handshake::Channel channels[] = {
    {ID_UPDATE_CURRENT_EXPORT_FILE, Handshake::TARGET_TOOL_BAR,
     &AppData::update_current_export_file_lock_,
     &AppData::update_current_export_file_cond_, 0, 0},
    {ID_SHOW_FILE_EXIST_DIALOG, Handshake::TARGET_TOOL_BAR,
     &AppData::show_file_exist_dialog_lock_,
     &AppData::show_file_exist_dialog_cond_, 0, 0},
    {ID_UPDATE_CURRENT_PROGRESS_STEP, Handshake::TARGET_TOOL_BAR,
     &AppData::update_current_progress_step_lock_,
     &AppData::update_current_progress_step_cond_, 0, 0},
    {ID_EXPORT_COMPLETE, Handshake::TARGET_TOOL_BAR,
     &AppData::export_complete_lock_, &AppData::export_complete_cond_, 0, 0},
    {ID_LOAD_CAMERA_ROLL_PICTURE_BEGIN, Handshake::TARGET_LEFT_PANE,
     &AppData::load_camera_roll_picture_begin_lock_,
     &AppData::load_camera_roll_picture_begin_cond_, 0, 0},
    {ID_LOAD_CAMERA_ROLL_PICTURE_END, Handshake::TARGET_LEFT_PANE,
     &AppData::load_camera_roll_picture_end_lock_,
     &AppData::load_camera_roll_picture_end_cond_, 0, 0},
    {ID_LOAD_PHOTO_PICTURE_BEGIN, Handshake::TARGET_LEFT_PANE,
     &AppData::load_photo_picture_begin_lock_,
     &AppData::load_photo_picture_begin_cond_, 0, 0},
    {ID_LOAD_PHOTO_PICTURE_END, Handshake::TARGET_LEFT_PANE,
     &AppData::load_photo_picture_end_lock_,
     &AppData::load_photo_picture_end_cond_, 0, 0},
};

// Guards the resolver, the closed flag, the GUI-call waits and the worker
// count. Taken only for short reads and writes, never around a post's wait.
wxMutex& StateLock() {
  static wxMutex lock;
  return lock;
}
wxCondition& StateCond() {
  static wxCondition cond(StateLock());
  return cond;
}
Handshake::TargetResolver& Resolver() {
  static Handshake::TargetResolver resolver;
  return resolver;
}
bool closed = false;
int running_workers = 0;
// Kernel thread ids of workers that have left their scope but may still be
// inside the toolkit's thread teardown, which uses static data of its own.
std::vector<long> finishing_workers;

bool ThreadGone(long tid) {
  const std::string task = "/proc/self/task/" + std::to_string(tid);
  return access(task.c_str(), F_OK) != 0;
}

// Reads the target; NULL once closed. Called with the channel's mutex held,
// so a Close() that has returned is seen by every later request.
wxEvtHandler* ResolveTarget(Handshake::Target target) {
  wxMutexLocker state(StateLock());
  if (closed || !Resolver()) return NULL;
  return Resolver()(target);
}

bool IsClosedLocked() {
  wxMutexLocker state(StateLock());
  return closed;
}

}  // namespace

Handshake::Channel* Handshake::FindChannel(int event_id) {
  for (Channel& channel : channels) {
    if (channel.event_id == event_id) return &channel;
  }
  return NULL;
}

void Handshake::SetTargetResolver(TargetResolver resolver) {
  wxMutexLocker state(StateLock());
  Resolver() = std::move(resolver);
}

bool Handshake::Request(int event_id, wxThreadEvent* event) {
  std::unique_ptr<wxThreadEvent> owned(event);
  Channel* channel = FindChannel(event_id);
  if (!channel) return false;

  wxMutexLocker locker(*channel->lock);
  wxEvtHandler* target = ResolveTarget(channel->target);
  if (!target) return false;

  const long sequence = ++channel->posted;
  owned->SetId(event_id);
  owned->SetExtraLong(sequence);
  wxQueueEvent(target, owned.release());
  // Close() cannot take this mutex while we hold it, so it is only seen
  // after a wake-up; it wakes every waiter with a broadcast.
  while (channel->answered < sequence) {
    if (IsClosedLocked()) return false;
    channel->cond->Wait();
  }
  return true;
}

bool Handshake::Post(int event_id, wxThreadEvent* event) {
  std::unique_ptr<wxThreadEvent> owned(event);
  // Queued under the state lock: a Close() that has returned (and after it
  // the window's destruction) comes either before the target is read or
  // after the event is in its queue, which the window's end empties.
  wxMutexLocker state(StateLock());
  if (closed || !Resolver()) return false;
  wxEvtHandler* target = Resolver()(TARGET_LEFT_PANE);
  if (!target) return false;
  owned->SetId(event_id);
  wxQueueEvent(target, owned.release());
  return true;
}

bool Handshake::RunOnGuiThread(std::function<void()> work) {
  struct Call {
    bool done = false;
  };
  auto call = std::make_shared<Call>();
  // The console application object will do: this needs only its event loop.
  wxAppConsole* const app = wxAppConsole::GetInstance();
  {
    wxMutexLocker state(StateLock());
    if (closed || !app) return false;
  }
  app->CallAfter([work, call]() {
    if (!IsClosedLocked()) work();
    wxMutexLocker state(StateLock());
    call->done = true;
    StateCond().Broadcast();
  });
  wxMutexLocker state(StateLock());
  while (!call->done && !closed) StateCond().Wait();
  return call->done;
}

void Handshake::Close() {
  {
    wxMutexLocker state(StateLock());
    closed = true;
    StateCond().Broadcast();
  }
  // Taking each mutex in turn makes sure every waiter is inside Wait() (or
  // has not posted yet and will see the flag) before the broadcast.
  for (Channel& channel : channels) {
    wxMutexLocker locker(*channel.lock);
    channel.cond->Broadcast();
  }
}

bool Handshake::IsClosed() { return IsClosedLocked(); }

void Handshake::Reopen() {
  wxMutexLocker state(StateLock());
  closed = false;
}

void Handshake::WorkerStarted() {
  wxMutexLocker state(StateLock());
  ++running_workers;
}

void Handshake::WorkerEnded() {
  wxMutexLocker state(StateLock());
  --running_workers;
  // A worker object deleted on the GUI thread (it never ran) has no thread
  // of its own to wait for.
  if (!wxThread::IsMain()) {
    // Forget the long-gone ones so a long session keeps a short list.
    if (finishing_workers.size() >= 64) {
      std::vector<long> kept;
      for (long tid : finishing_workers)
        if (!ThreadGone(tid)) kept.push_back(tid);
      finishing_workers.swap(kept);
    }
    finishing_workers.push_back(syscall(SYS_gettid));
  }
  StateCond().Broadcast();
}

bool Handshake::WaitForWorkers(long timeout_ms) {
  const wxLongLong deadline = wxGetLocalTimeMillis() + timeout_ms;
  wxMutexLocker state(StateLock());
  while (running_workers > 0) {
    const wxLongLong left = deadline - wxGetLocalTimeMillis();
    if (left <= 0) return false;
    StateCond().WaitTimeout(static_cast<unsigned long>(left.GetValue()));
  }
  // Out of their scopes is not yet gone: the process may only tear down
  // its static data once no worker thread exists any more.
  for (;;) {
    std::vector<long> left_threads;
    for (long tid : finishing_workers)
      if (!ThreadGone(tid)) left_threads.push_back(tid);
    finishing_workers.swap(left_threads);
    if (finishing_workers.empty()) return true;
    if (wxGetLocalTimeMillis() >= deadline) return false;
    StateLock().Unlock();
    wxMilliSleep(1);
    StateLock().Lock();
  }
}

HandshakeReply::HandshakeReply(const wxThreadEvent& event)
    : channel_(Handshake::FindChannel(event.GetId())),
      sequence_(event.GetExtraLong()) {
  if (channel_) channel_->lock->Lock();
}

HandshakeReply::~HandshakeReply() {
  if (!channel_) return;
  if (sequence_ > channel_->answered) channel_->answered = sequence_;
  channel_->cond->Broadcast();
  channel_->lock->Unlock();
}
