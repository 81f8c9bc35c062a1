// The build's choice for the toolkit release whose private list header
// third_party holds (see src/CMakeLists.txt).
#include "window/client/generic_list_access.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <string>

#include <wx/utils.h>
#include <wx/version.h>

#if !wxCHECK_VERSION(3, 2, 2) || wxCHECK_VERSION(3, 2, 3)
#error "the private list header is of wxWidgets 3.2.2; the build takes the stub for others"
#endif
#include "wx/generic/private/listctrl.h"

// Declared inline there and defined in the toolkit's own source, as here.
inline bool wxListLineData::InReportView() const { return m_owner->HasFlag(wxLC_REPORT); }
inline bool wxListLineData::IsVirtual() const { return m_owner->IsVirtual(); }

namespace {

// The main window's protected members, reached the way a derived class may.
struct MainWindowAccess : wxListMainWindow {
  static wxListLineDataArray& Lines(wxListMainWindow* main) {
    return main->*(&MainWindowAccess::m_lines);
  }
  static bool Dirty(wxListMainWindow* main) { return main->*(&MainWindowAccess::m_dirty); }
  static size_t Current(wxListMainWindow* main) {
    return main->*(&MainWindowAccess::m_current);
  }
  static size_t& Anchor(wxListMainWindow* main) {
    return main->*(&MainWindowAccess::m_anchor);
  }
};

// Whether the toolkit library the program runs on is the release of the
// private header. The library's own version call would say, but it first
// describes the platform, and that runs lsb_release and uname pipelines on
// the GUI thread. The library's file says it as well: its name ends in the
// release's interface numbers, 0.2.0 for 3.2.2, which the toolkit changes
// with every release. The loader tells which file holds one of the
// library's functions; the function is not called.
bool RunsKnownRelease() {
  Dl_info where;
  if (dladdr(reinterpret_cast<void*>(&wxGetLibraryVersionInfo), &where) == 0 ||
      where.dli_fname == NULL)
    return false;
  char* found = realpath(where.dli_fname, NULL);
  if (found == NULL) return false;
  const std::string file(found);
  free(found);
  static const std::string kRelease = "_core-3.2.so.0.2.0";
  return file.size() > kRelease.size() &&
         file.compare(file.size() - kRelease.size(), kRelease.size(), kRelease) == 0;
}

wxListLineData::GeometryInfo* Geometry(wxListCtrl* list, size_t item) {
  wxListLineDataArray& lines = MainWindowAccess::Lines(list->m_mainWin);
  wxListLineData* line = item < lines.size() ? lines[item] : NULL;
  return line ? line->m_gi : NULL;
}

}  // namespace

bool GenericListAccess::Available() {
  // The program may run on another build of the toolkit than it was
  // compiled with: only the release of the header has these classes.
  static const bool available = getenv("TREVANTO_ICON_COLUMNS") == NULL && RunsKnownRelease();
  return available;
}

wxWindow* GenericListAccess::ItemArea() const { return list_->m_mainWin; }

size_t GenericListAccess::Lines() const { return MainWindowAccess::Lines(list_->m_mainWin).size(); }

bool GenericListAccess::ItemRects(size_t item, Rects* rects) const {
  const wxListLineData::GeometryInfo* geometry = Geometry(list_, item);
  if (!geometry) return false;
  rects->all = geometry->m_rectAll;
  rects->icon = geometry->m_rectIcon;
  rects->label = geometry->m_rectLabel;
  rects->highlight = geometry->m_rectHighlight;
  return true;
}

void GenericListAccess::MoveItem(size_t item, const wxPoint& to) {
  wxListLineData::GeometryInfo* geometry = Geometry(list_, item);
  if (!geometry) return;
  const int dx = to.x - geometry->m_rectAll.x, dy = to.y - geometry->m_rectAll.y;
  geometry->m_rectAll.Offset(dx, dy);
  geometry->m_rectLabel.Offset(dx, dy);
  geometry->m_rectIcon.Offset(dx, dy);
  geometry->m_rectHighlight.Offset(dx, dy);
}

long GenericListAccess::Current() const {
  const size_t current = MainWindowAccess::Current(list_->m_mainWin);
  return current == static_cast<size_t>(-1) ? -1 : static_cast<long>(current);
}

bool GenericListAccess::Dirty() const { return MainWindowAccess::Dirty(list_->m_mainWin); }

long GenericListAccess::Anchor() const {
  const size_t anchor = MainWindowAccess::Anchor(list_->m_mainWin);
  return anchor == static_cast<size_t>(-1) ? -1 : static_cast<long>(anchor);
}

void GenericListAccess::SetAnchor(long item) {
  MainWindowAccess::Anchor(list_->m_mainWin) = static_cast<size_t>(item);
}
