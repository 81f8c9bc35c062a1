#include "bench_frame.h"

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/treectrl.h>

#include "app_data.h"
#include "trevanto_app.h"
#include "trevanto_frame.h"

TrevantoApp& wxGetApp() { return *static_cast<TrevantoApp*>(wxApp::GetInstance()); }

namespace {

class BenchApp : public TrevantoApp {
 public:
  bool OnInit() override {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    if (!AppData::Init()) return false;
    InstallHandshakeTargets();
    return true;
  }
  using TrevantoApp::InstallHandshakeTargets;
};

wxTreeItemId Find(wxTreeCtrl* tree, const wxString& prefix, const wxTreeItemId& from) {
  if (tree->GetItemText(from).StartsWith(prefix)) return from;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk();
       child = tree->GetNextChild(from, cookie)) {
    const wxTreeItemId found = Find(tree, prefix, child);
    if (found.IsOk()) return found;
  }
  return wxTreeItemId();
}

}  // namespace

bool StartBenchApp(const char* program) {
  wxApp::SetInstance(new BenchApp);
  // The toolkit keeps the arguments for the process's life.
  static char* argv[] = {const_cast<char*>(program), NULL};
  int argc = 1;
  if (!wxEntryStart(argc, argv)) return false;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  return wxTheApp->CallOnInit();
}

TrevantoApp& App() { return wxGetApp(); }

void InstallHandshakeTargets() { BenchApp::InstallHandshakeTargets(); }

TrevantoFrame* NewBenchFrame() {
  TrevantoFrame* frame =
      new TrevantoFrame(NULL, -1, "Velmora Trevanto", wxPoint(0, 0), wxSize(1200, 800));
  App().trevanto_frame_ = frame;
  return frame;
}

void Settle() {
  for (int idle = 0; idle < 3;) {
    const bool busy = wxTheApp->HasPendingEvents() || gtk_events_pending();
    wxTheApp->ProcessPendingEvents();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    wxTheApp->ProcessIdle();
    idle = busy ? 0 : idle + 1;
  }
}

wxTreeItemId FindNode(const wxString& prefix) {
  wxTreeCtrl* tree = App().navigation_tree_ctrl_;
  if (!tree || tree->IsEmpty()) return wxTreeItemId();
  return Find(tree, prefix, tree->GetRootItem());
}
