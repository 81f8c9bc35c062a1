#ifndef TREVANTO_WINDOW_CLIENT_TREVANTO_FRAME_H_
#define TREVANTO_WINDOW_CLIENT_TREVANTO_FRAME_H_

#include <wx/event.h>
#include <wx/gbsizer.h>
#include <wx/string.h>

#include "core/handshake.h"
#include "platform/desktop/modal_tool_tip_guard.h"
#include "window/base/tq_resizable_frame_base.h"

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

  bool detection_started_;

 private:
  // Every modal dialog, message box and popped-up menu opens over this
  // window: while one is up, no tool tip of the window stays or comes up
  // over it.
  ModalToolTipGuard modal_tool_tip_guard_;

  wxDECLARE_EVENT_TABLE();
};

#endif  // TREVANTO_WINDOW_CLIENT_TREVANTO_FRAME_H_
