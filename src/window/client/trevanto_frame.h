#ifndef TREVANTO_WINDOW_CLIENT_TREVANTO_FRAME_H_
#define TREVANTO_WINDOW_CLIENT_TREVANTO_FRAME_H_

#include <wx/event.h>
#include <wx/gbsizer.h>
#include <wx/string.h>

#include "handshake.h"
#include "modal_tool_tip_guard.h"
#include "tq_resizable_frame_base.h"

// The program's only top-level window: borderless and shaped, its frame
// drawn from fourteen resize-border pieces around the title bar, the tool
// bar, the client area and the status bar, all in one 6 x 3 grid. It starts
// the first device scan once it is visible and shows the update answer.
// GUI thread only, apart from HandshakeTarget, which the workers call
// through the handshake's resolver: it only reads two registry pointers.
class TrevantoFrame : public TQResizableFrameBase {
 public:
  TrevantoFrame(wxWindow* parent, int id, const wxString& title,
                const wxPoint& pos, const wxSize& size);
  virtual ~TrevantoFrame();

  void CreateBorder(wxGridBagSizer* sizer);

  void OnClose(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnCheckForUpdate(wxCommandEvent& event);

  // The registry window that receives a handshake's events, or NULL.
  static wxEvtHandler* HandshakeTarget(Handshake::Target target);

  // Ends what the workers still want from the windows: from now on no
  // worker posts to or waits on a window, running exports stop and running
  // picture loaders end. Called before the windows are destroyed.
  static void ReleaseWorkers();
  // The process exit's part: waits, at most `timeout_ms`, until every worker
  // has left. False when some worker is still running.
  static bool FinishWorkers(long timeout_ms);

  // Opens a web page; replaced by tests so that no browser starts. Its
  // result says whether the page was opened.
  typedef bool (*BrowserLauncher)(const wxString& url, int flags);
  static void SetBrowserLauncher(BrowserLauncher launcher);
  // Opens a folder in the file manager; replaced by tests so that none
  // starts. Its result says whether the folder was opened.
  typedef bool (*FolderLauncher)(const wxString& folder);
  static void SetFolderLauncher(FolderLauncher launcher);
  // Every web page and every folder the program opens goes through here:
  // the desktop's opener shows it in the browser or the file manager. A
  // launch that fails is told in one message naming the address or the
  // folder, over the frame; no toolkit box shows. `page` names the page
  // ("Help page") for a link the URL file leaves empty: that is told as
  // such, and nothing is launched.
  static void LaunchBrowser(const wxString& page, const wxString& url, int flags);
  static void LaunchFolder(const wxString& folder);

  bool detection_started_;

 private:
  // Every modal dialog and message box opens over this window: while one
  // is up, no tool tip of the window stays or comes up over it.
  ModalToolTipGuard modal_tool_tip_guard_;

  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_CLIENT_TREVANTO_FRAME_H_
