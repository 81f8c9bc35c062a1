#ifndef TREVANTO_WINDOW_TOOL_EXPORT_RUN_H_
#define TREVANTO_WINDOW_TOOL_EXPORT_RUN_H_

#include <chrono>
#include <type_traits>  // wx/weakref.h uses it without including it

#include <wx/weakref.h>
#include <wx/window.h>

class ExportCatalogInfo;
class wxProgressDialog;

// One export run as the window sees it, from the progress dialog's opening
// to the run's end: the thread's start, the dialog, a stop that the dialog's
// close box left pending, and the one answer to whether the run was stopped.
// The tool bar owns it and runs one export at a time; each Begin starts the
// next run.
//
// GUI thread only. The dialog is the window registry's progress_dialog_,
// which the run sets and clears. The calls marked "inside a handshake" run
// while the export thread waits in that very handshake with the stop lock
// let go, so they read and set the stop flag without the lock (the
// handshake mutex orders it); elsewhere the stop goes through Workers, which
// never waits for a busy stop lock.
class ExportRun {
 public:
  // Makes the thread's Create() or Run() fail, for tests of a start that
  // fails; START_NORMALLY is the default.
  enum StartFault { START_NORMALLY, FAIL_CREATE, FAIL_RUN };

  ExportRun();

  // The run's progress dialog as an export opens it, over `parent`: its
  // message line wide enough for the texts to come, 500 wide, centred on
  // `parent` and centred again once the window manager has framed it.
  // Not shown yet.
  static wxProgressDialog* NewDialog(wxWindow* parent);

  // The display's frame: the dialog paints at most once in it, so a
  // progress report needs no round trip more often; what comes in between
  // is kept for the frame's look (ExportNews).
  static constexpr std::chrono::milliseconds kProgressFrame{16};

  // A new run whose progress dialog is up: `dialog` goes into the registry
  // and the run state is reset (the "Apply to all" rule, the stop flag and a
  // pending stop). No export thread runs by then: the start refuses while
  // one still does.
  void Begin(wxProgressDialog* dialog);
  // Hands `request` to a new export thread. False when none started; the
  // request is then deleted with the thread object.
  bool Start(ExportCatalogInfo* request);
  void SetStartFault(StartFault fault);
  // The progress reports' round trips at most once in `frame` (zero: each
  // report its own, for tests that look at every one); kProgressFrame by
  // default.
  void SetProgressFrame(std::chrono::milliseconds frame);

  // The run's progress dialog; NULL once it has gone.
  wxProgressDialog* Dialog() const;
  // Ends the dialog once; later events of the run find none.
  void EndDialog();
  // Lets go of the dialog without ending it: it goes with its parent.
  void Forget();
  // True once per dialog, when it is about to show its first text.
  bool TakeFirstText(wxProgressDialog* dialog);

  // The dialog's close box: sets the stop, or leaves it pending for the
  // thread's next handshake when the thread holds the stop lock (inside a
  // copy, which may wait on its source for long), and ends the dialog.
  void Close();

  // Inside a handshake: a pending stop becomes the stop flag. True when the
  // flag is set.
  bool StopAsked();
  // Inside a progress handshake: the dialog to show the news in, or NULL
  // when the run has stopped; a Cancel pressed since the last handshake
  // stops it here.
  wxProgressDialog* Progress();
  // Inside the completion's handshake: ends the run's dialog, with its last
  // state painted first when the run went to its end. True when it did and
  // its outcome is to be told; a stopped run says nothing. A stop can come
  // after the thread's last look at the flag (a close of the dialog that
  // found the lock busy until the last item ended, or a Cancel pressed
  // during a book's copy, which shows only in the dialog's state): it counts
  // here as well.
  bool End();

 private:
  // Inside a handshake: the one answer to whether the run was stopped, by
  // the flag, by a pending stop, or by a Cancel pressed in the dialog since
  // the last handshake, which until then shows only in the dialog's state.
  // A stopped run has its flag set; a Cancel also ends the dialog here.
  bool Stopped();

  // The close box found the stop lock busy.
  bool stop_pending_;
  StartFault start_fault_;
  std::chrono::milliseconds progress_frame_;
  // The dialog that has shown its first text; weak, so that the next run's
  // dialog starts afresh.
  wxWeakRef<wxWindow> first_text_shown_;
};

#endif  // TREVANTO_WINDOW_TOOL_EXPORT_RUN_H_
