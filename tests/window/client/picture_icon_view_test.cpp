// The picture icon views' look at the toolkit's release, made once when the
// first view is built at start-up, before the splash: it starts no process.
#include <sys/resource.h>

#include <wx/version.h>

#include "trevanto_test.h"
#include "window/client/picture_icon_view.h"

namespace {

// The page faults of the ended and reaped child processes, theirs and
// their own children's: every program started meanwhile adds to them.
long ChildProcessFaults() {
  rusage usage = {};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_minflt;
}

class PictureIconViewTest : public TrevantoTest {};

// The first look of this process: nothing before it asked.
TEST_F(PictureIconViewTest, TellsTheToolkitsReleaseWithoutStartingAProcess) {
  const long before = ChildProcessFaults();
  const bool own_rows = PictureIconView::TQArrangesRows();
  EXPECT_EQ(ChildProcessFaults(), before) << "a process ran";
  // The toolkit here is the release the build found and knows.
  EXPECT_EQ(own_rows, wxCHECK_VERSION(3, 2, 2) && !wxCHECK_VERSION(3, 2, 3));
}

}  // namespace
