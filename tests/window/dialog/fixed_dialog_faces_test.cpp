// Who frees the close button's faces of the fixed dialog base: its button
// when the dialog is made, the dialog itself when none could be made.
#include <string>
#include <vector>

#include "assert_recorder.h"
#include "face_hover_util.h"
#include "trevanto_test.h"
#include "window/base/tq_fixed_dialog_base.h"

namespace {

class FixedDialogFacesTest : public TrevantoTest {};

TEST_F(FixedDialogFacesTest, CloseFacesAreFreedOnEveryPath) {
  struct Case {
    const char* what;
    bool background;
    int freed_at_construction;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"no background: no window, faces freed at once", false, 3,
       {"TQFixedDialogBase::Create():background != NULL failed"}},
      {"a background: the button frees them with the dialog", true, 0, {}},
  };
  const wxImage face = FaceImage(20, 20, *wxRED, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int freed = 0;
    {
      wxBitmap* background = c.background ? new wxBitmap(PatternImage(200, 120)) : NULL;
      TQFixedDialogBase dialog(background, new CountedBitmap(face, &freed),
                               new CountedBitmap(face, &freed),
                               new CountedBitmap(face, &freed), NULL, wxID_ANY, "About",
                               wxDefaultPosition);
      EXPECT_EQ(AssertRecorder::Take(), c.reports);
      EXPECT_EQ(freed, c.freed_at_construction);
      EXPECT_EQ(dialog.GetHandle() != NULL, c.background);
    }
    EXPECT_EQ(freed, 3);
  }
}

}  // namespace
