/*
 * Checks the row records that list views carry as client data: what their constructors set, and
 * that emptying a wxDataViewListCtrl through DeleteAllRows deletes each record once. Two counted
 * subclasses bump one file-wide counter in their destructors. The fixture builds a shown frame
 * holding a list with a toggle column and a text column. Append stores a record pointer as the new
 * row's item data, where DeleteAllRows later finds it.
 */
#include <functional>
#include <vector>

#include <wx/dataview.h>
#include <wx/frame.h>

#include "trevanto_test.h"
#include "window/client/list_view_data.h"

namespace {

// Counts destructor runs of both counted kinds together; SetUp and each pass of the deletion test
// reset it to zero.
int destroyed = 0;

class CountedPublicRow : public PublicListViewData {
 public:
  CountedPublicRow() : PublicListViewData(9, 42) {}
  ~CountedPublicRow() override { ++destroyed; }
};

class CountedPictureRow : public PictureListViewData {
 public:
  CountedPictureRow() : PictureListViewData(7, "/DCIM/a.jpg") {}
  ~CountedPictureRow() override { ++destroyed; }
};

class RowRecordTest : public TrevantoTest {
 protected:
  void SetUp() override {
    destroyed = 0;
    frame_ = new wxFrame(NULL, wxID_ANY, "rows", wxPoint(40, 40), wxSize(400, 300));
    list_ = new wxDataViewListCtrl(frame_, wxID_ANY);
    list_->AppendToggleColumn("x");
    list_->AppendTextColumn("Title");
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    TrevantoTest::TearDown();
  }

  // The values must match the two columns in order, a bool for the toggle and a string for the
  // text; the record travels as a wxUIntPtr and comes back unchanged through GetItemData.
  void Append(wxClientData* record) {
    wxVector<wxVariant> values;
    values.push_back(wxVariant(false));
    values.push_back(wxVariant(wxString("row")));
    list_->GetStore()->AppendItem(values, reinterpret_cast<wxUIntPtr>(record));
  }

  wxFrame* frame_ = NULL;
  wxDataViewListCtrl* list_ = NULL;
};

}  // namespace

// Only the constructor arguments are set, for example 1048576 bytes for the size; every other
// field starts empty, and a default picture icon record starts not loaded with a size of 0.
TEST(RowRecords, StartEmptyExceptWhatTheFillerSets) {
  PublicListViewData row(11, 1048576);
  EXPECT_EQ(row.catalog_id_, 11);
  EXPECT_EQ(row.file_size_, 1048576u);
  EXPECT_TRUE(row.path_.empty());
  EXPECT_TRUE(row.group_name_.empty());

  PictureIconViewData icon;
  EXPECT_FALSE(icon.loaded_);
  EXPECT_EQ(icon.file_size_, 0u);
  EXPECT_TRUE(icon.path_.empty());
  EXPECT_TRUE(icon.display_name_.empty());
}

// Emptying a list deletes the records of its rows through their virtual
// destructors, once each; a row hands back the very record it was given.
TEST_F(RowRecordTest, EmptyingAListDeletesItsRowRecords) {
  const std::vector<std::function<wxClientData*()>> makers = {
      [] { return new CountedPublicRow; },
      [] { return new CountedPictureRow; },
  };
  for (const auto& make : makers) {
    destroyed = 0;
    wxClientData* first = make();
    Append(first);
    Append(make());
    Append(make());
    // The first row hands back the exact pointer it was given, so the store keeps the record
    // itself rather than a copy.
    EXPECT_EQ(reinterpret_cast<wxClientData*>(list_->GetItemData(list_->RowToItem(0))),
              first);
    DeleteAllRows(list_);
    EXPECT_EQ(list_->GetItemCount(), 0);
    EXPECT_EQ(destroyed, 3);
    // A second call on the already empty list deletes nothing more: the count stays at 3, so no
    // record is freed twice.
    DeleteAllRows(list_);
    EXPECT_EQ(destroyed, 3);
  }
}
