// The device information page: what it shows for a device information
// dictionary (texts, picture, bar fractions), read back from its controls
// and from the screen.
#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plist/plist.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/trevanto_app.h"
#include "client_test_util.h"
#include "screen_probe.h"
#include "trevanto_test.h"
#include "window/base/image_util.h"
#include "window/base/tq_histogram_ctrl.h"
#include "window/client/device_info_view.h"
#include "window/client/right_pane.h"

namespace {

// Byte units for building sizes in the dictionaries, so kGiB is 1073741824 and 16 * kGiB fits only
// in a 64-bit value.
const uint64_t kKiB = 1024ULL;
const uint64_t kMiB = 1024ULL * kKiB;
const uint64_t kGiB = 1024ULL * kMiB;
// Keys of the five parts in the order the legend texts and the bar parts are read back, used here
// only to label fraction failures; index 4, free space, is also what every bar column shows when
// no used part covers it.
const char* const kPartKeys[5] = {"Audio", "Video", "Photos", "Others", "Available"};
// The fill picture of each part, in the same order as kPartKeys, compared both with the bar parts'
// own bitmaps and with the pixels grabbed from the screen.
const char* const kPartFills[5] = {
    "image/client/device-info/percentage_audio.png",
    "image/client/device-info/percentage_video.png",
    "image/client/device-info/percentage_photo.png",
    "image/client/device-info/percentage_others.png",
    "image/client/device-info/percentage_available.png"};

// A device information dictionary built key by key; a value of another type
// than the device library gives stands for a damaged dictionary.
class Info {
 public:
  // Info owns the dictionary and frees it on destruction; copying is deleted so that two objects
  // never free the same tree.
  Info() : dict_(plist_new_dict()) {}
  ~Info() { plist_free(dict_); }
  // Returns the object itself so that a dictionary can be built in one chained expression.
  Info& Text(const char* key, const char* value) {
    plist_dict_set_item(dict_, key, plist_new_string(value));
    return *this;
  }
  // Parsed as a device file holds it: the library keeps a number built in
  // memory from 2^63 on as a negative one.
  Info& Number(const char* key, uint64_t value) {
    // For UINT64_MAX this gives the text <integer>18446744073709551615</integer>, so the value
    // reaches the dictionary through the same parser a device file goes through.
    const std::string xml = "<integer>" + std::to_string(value) + "</integer>";
    plist_t node = NULL;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
    plist_dict_set_item(dict_, key, node);
    return *this;
  }
  // The dictionary stays owned by Info, so the Info must outlive every call that is given this
  // pointer.
  plist_t get() const { return dict_; }

 private:
  Info(const Info&) = delete;
  Info& operator=(const Info&) = delete;
  plist_t dict_;
};

// One snapshot of what the page shows, used both for the values read back and for the values a
// case expects.
struct Shown {
  std::string name, type, capacity, total, version, serial;
  std::vector<std::string> parts;  // the five legend values
  std::vector<double> fractions;   // the five bar parts
};

// Converts to UTF-8 bytes so that labels compare directly with the byte literals in the cases, the
// non-ASCII name included.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// Reads the page's own controls; GetLabelText drops mnemonic markers, so a single & in a device
// name is expected back exactly as given.
Shown Read(DeviceInfoView* view) {
  Shown s;
  s.name = Utf8(view->name_text_->GetLabelText());
  s.type = Utf8(view->type_text_->GetLabelText());
  s.capacity = Utf8(view->capacity_text_->GetLabelText());
  s.total = Utf8(view->total_capacity_text_->GetLabelText());
  s.version = Utf8(view->version_text_->GetLabelText());
  s.serial = Utf8(view->serial_number_text_->GetLabelText());
  for (wxStaticText* t : {view->audio_text_, view->video_text_, view->photo_text_,
                          view->others_text_, view->available_text_})
    s.parts.push_back(Utf8(t->GetLabelText()));
  // The fraction count comes from the bar itself, which is why the dictionary test asserts five
  // before indexing.
  for (size_t k = 0; k < view->histogram_ctrl_->parts_.GetCount(); ++k)
    s.fractions.push_back(view->histogram_ctrl_->parts_[k]->fraction_);
  return s;
}

// Whether two bitmaps hold the same pixels.
bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  // Unloaded bitmaps or different sizes never count as equal, so a missing resource cannot match
  // an empty picture.
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
  // Three bytes per pixel for RGB, so a 10 by 4 image compares 120 bytes, and the alpha plane
  // compares bytes / 3, one byte per pixel.
  const size_t bytes = static_cast<size_t>(ia.GetWidth()) * ia.GetHeight() * 3;
  if (memcmp(ia.GetData(), ib.GetData(), bytes) != 0) return false;
  // A picture with transparency never equals one without, even when their colour bytes agree.
  if (ia.HasAlpha() != ib.HasAlpha()) return false;
  return !ia.HasAlpha() ||
         memcmp(ia.GetAlpha(), ib.GetAlpha(), bytes / 3) == 0;
}

// The device picture entry that shows on the page, or "" when none matches.
std::string ShownPicture(DeviceInfoView* view) {
  // Tries the four picture types 0 to 3 in turn and returns the first whose pixels match what the
  // page's picture control holds.
  for (int type = 0; type <= 3; ++type) {
    const char* name = DeviceInfoView::DevicePictureName(type);
    if (SamePixels(view->device_bitmap_->GetBitmap(),
                   ImageUtil::GetBitmapResource(name, wxBITMAP_TYPE_PNG)))
      return name;
  }
  return "";
}

// Gives text such as 12pt italic bold roman, always in the order size, italic, bold, family,
// underline; any family other than roman gives not-roman, so every expected string ending in roman
// also checks the family.
std::string Describe(const wxFont& font) {
  return std::to_string(font.GetPointSize()) + "pt" +
         (font.GetStyle() == wxFONTSTYLE_ITALIC ? " italic" : "") +
         (font.GetWeight() == wxFONTWEIGHT_BOLD ? " bold" : "") +
         (font.GetFamily() == wxFONTFAMILY_ROMAN ? " roman" : " not-roman") +
         (font.GetUnderlined() ? " underlined" : "");
}

// Reads only red, green and blue, so transparency plays no part in colour comparisons.
wxColour At(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The values start where the right-aligned labels end, and the name is
// centred over the rows.
::testing::AssertionResult RowsInPlace(DeviceInfoView* view) {
  // The serial number label is taken as the widest caption; it is found by its exact text,
  // trailing space included.
  wxStaticText* widest_label = NULL;
  for (wxWindow* child : view->GetChildren()) {
    wxStaticText* text = dynamic_cast<wxStaticText*>(child);
    if (text && text->GetLabel() == "Serial number: ") widest_label = text;
  }
  if (!widest_label) return ::testing::AssertionFailure() << "no serial number label";
  for (wxStaticText* t : {view->type_text_, view->capacity_text_, view->version_text_,
                          view->serial_number_text_}) {
    // GetRight is x + width - 1, so a label at x 20 that is 110 wide ends at 129, and every value
    // must start at 130.
    if (t->GetPosition().x != widest_label->GetRect().GetRight() + 1)
      return ::testing::AssertionFailure()
             << "value " << Utf8(t->GetLabel()) << " at x " << t->GetPosition().x;
  }
  // The name must lie in a sizer, because its centre is measured against the sizer's span.
  wxSizer* rows = view->name_text_->GetContainingSizer();
  if (!rows) return ::testing::AssertionFailure() << "the name is in no sizer";
  const wxRect name = view->name_text_->GetRect();
  // With a sizer at x 200 that is 400 wide, the centre is 400, so a 100-wide name passes only at
  // an x between 349 and 351.
  const double centre = rows->GetPosition().x + rows->GetSize().x / 2.0;
  if (std::abs(name.x + name.width / 2.0 - centre) > 1.0)
    return ::testing::AssertionFailure() << "name centred at " << name.x + name.width / 2.0
                                         << " instead of " << centre;
  // A name narrower than its own text extent counts as cut, even when it is centred.
  if (name.width < view->name_text_->GetTextExtent(view->name_text_->GetLabel()).x)
    return ::testing::AssertionFailure() << "name cut to " << name.width;
  return ::testing::AssertionSuccess();
}

}  // namespace

class DeviceInfoViewTest : public TrevantoTest {
 protected:
  // Each test starts from a cleared registry, a 900 by 560 host frame and a page painted over the
  // client background picture, held by the frame.
  void SetUp() override {
    ClearRegistry();
    frame_ = new HostFrame(wxSize(900, 560));
    view_ = new DeviceInfoView(
        ImageUtil::GetBitmapResourceP("image/client/client_bg.png", wxBITMAP_TYPE_PNG),
        frame_, wxID_ANY);
    frame_->Hold(view_);
  }
  void TearDown() override {
    // Destroy is deferred, so events are pumped until no top-level window is left; the next test
    // then starts without this frame.
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    ClearRegistry();
    TrevantoTest::TearDown();
  }

  // The screen's bar, middle row, as the index of the part whose picture
  // each column inside the outline shows (-1: none of them).
  std::vector<int> BarColumns() {
    // Only the bar's screen rectangle is grabbed, so the column indexes below count from the bar's
    // left edge.
    TQHistogramCtrl* bar = view_->histogram_ctrl_;
    const wxImage shot = GrabScreen(wxRect(bar->GetScreenPosition(), bar->GetSize()));
    std::vector<wxImage> fills;
    for (const char* fill : kPartFills)
      fills.push_back(ImageUtil::GetBitmapResource(fill, wxBITMAP_TYPE_PNG).ConvertToImage());
    std::vector<int> columns;
    const int y = shot.GetHeight() / 2;
    // The first and last columns hold the outline, so a bar w pixels wide yields w - 2 entries, x
    // = 1 giving entry 0.
    for (int x = 1; x < shot.GetWidth() - 1; ++x) {
      int part = -1;
      // The first fill within a tolerance of 3 per channel wins, so if two fills share a colour,
      // the part with the lower index is reported.
      for (int k = 0; k < 5 && part < 0; ++k) {
        const wxImage& fill = fills[k];
        // The bar's pictures are tiled from its top-left corner.
        if (SameColour(At(shot, x, y), At(fill, x % fill.GetWidth(), y % fill.GetHeight()), 3))
          part = k;
      }
      columns.push_back(part);
    }
    return columns;
  }

  // The part each column inside the outline must show for the fractions.
  static std::vector<int> ExpectedColumns(int width, const std::vector<double>& fractions) {
    // Every column starts as part 4, free space; the first four parts are laid left to right at
    // truncated widths, and whatever is left stays free space.
    std::vector<int> columns(width - 2, 4);
    int x = 0;
    for (int k = 0; k < 4; ++k) {
      // With width 402 and fractions 0.25 and 0.125, audio covers c 0 to 99 and video covers c 100
      // to 149; c 0 is the outline, so entries 0 to 98 become 0.
      const int w = static_cast<int>(width * fractions[k]);
      // The bound c < width - 1 stops parts at the outline; a fraction of 1.0 fills the whole bar
      // and leaves a later part starting at x = width with no columns.
      for (int c = x; c < x + w && c < width - 1; ++c)
        if (c >= 1) columns[c - 1] = k;
      x += w;
    }
    return columns;
  }

  // Both pointers are owned by the window tree; TearDown destroys them through the frame.
  HostFrame* frame_ = NULL;
  DeviceInfoView* view_ = NULL;
};

TEST_F(DeviceInfoViewTest, NewPageShowsOtherDevicePictureEmptyTextsAndEmptyBar) {
  // A new page shows the picture for type 3 before any dictionary is given.
  EXPECT_EQ(ShownPicture(view_), "image/client/device-info/unknow.png");
  const Shown s = Read(view_);
  for (const std::string& text : {s.name, s.type, s.capacity, s.total, s.version, s.serial})
    EXPECT_EQ(text, "");
  EXPECT_EQ(s.parts, std::vector<std::string>(5, ""));
  // The fractions start at exactly 0.0, so the whole bar is free space before any update.
  EXPECT_EQ(s.fractions, std::vector<double>(5, 0.0));
  for (size_t k = 0; k < 5; ++k) {
    // Each part holds its own fill bitmap, which must equal the matching picture in kPartFills
    // pixel for pixel.
    const wxBitmap* fill = view_->histogram_ctrl_->parts_[k]->bitmap_;
    ASSERT_NE(fill, nullptr) << k;
    EXPECT_TRUE(SamePixels(*fill, ImageUtil::GetBitmapResource(kPartFills[k], wxBITMAP_TYPE_PNG)))
        << kPartFills[k];
  }
  EXPECT_EQ(view_->histogram_ctrl_->GetParent(), view_);
  // The bar's height and corner radius are fixed values that the page sets.
  EXPECT_EQ(view_->histogram_ctrl_->GetSize().y, 28);
  EXPECT_DOUBLE_EQ(view_->histogram_ctrl_->radius_, 3.25);
  // The bar's own copy of the background, not the page's object.
  ASSERT_NE(view_->histogram_ctrl_->background_, nullptr);
  // Only the pointers are compared: the bar must hold its own background object, not the page's.
  EXPECT_NE(view_->histogram_ctrl_->background_, view_->background_);
  // The whole bar shows free space.
  // The bar spans its columns.
  ASSERT_GT(view_->histogram_ctrl_->GetSize().x, 400);
  const std::vector<int> free_space(view_->histogram_ctrl_->GetSize().x - 2, 4);
  // Painting is asynchronous, so events are pumped until every inner column shows the free-space
  // picture.
  EXPECT_TRUE(PumpUntil([&] { return BarColumns() == free_space; }));
}

TEST_F(DeviceInfoViewTest, LabelsCaptionsFontsAndColours) {
  struct Expect {
    std::string font;
    bool red;
  };
  // Every static text of the page by its text; the empty ones by member.
  std::vector<std::pair<wxStaticText*, Expect>> expected = {
      {view_->name_text_, {"12pt bold roman", false}},
      {view_->type_text_, {"12pt italic roman", false}},
      {view_->capacity_text_, {"12pt italic roman", false}},
      {view_->version_text_, {"12pt italic roman", false}},
      {view_->serial_number_text_, {"12pt italic roman", false}},
      {view_->total_capacity_text_, {"16pt italic bold roman", true}},
      {view_->audio_text_, {"11pt italic roman", false}},
      {view_->video_text_, {"11pt italic roman", false}},
      {view_->photo_text_, {"11pt italic roman", false}},
      {view_->others_text_, {"11pt italic roman", false}},
      {view_->available_text_, {"11pt italic roman", false}},
  };
  std::vector<std::string> labels;
  for (wxWindow* child : view_->GetChildren()) {
    wxStaticText* text = dynamic_cast<wxStaticText*>(child);
    // On a new page every value text is still empty, so only captions pass here and none of them
    // is counted twice.
    if (!text || text->GetLabel().empty()) continue;
    labels.push_back(Utf8(text->GetLabel()));
    expected.push_back({text, {"12pt bold roman", false}});
  }
  // The captions are expected in the order the page's children hold them.
  EXPECT_EQ(labels, (std::vector<std::string>{"Type: ", "Capacity: ", "Version: ",
                                              "Serial number: ", "Audio", "Video", "Photo",
                                              "Others", "Available"}));
  // The plain colour is taken from a value text; every text except the total must have it, and the
  // total must have the exact red given.
  const wxColour plain = view_->type_text_->GetForegroundColour();
  for (const auto& e : expected) {
    // Label plus window name, so that failure messages still tell the empty value texts apart.
    const std::string what = Utf8(e.first->GetLabel()) + " " + Utf8(e.first->GetName());
    EXPECT_EQ(Describe(e.first->GetFont()), e.second.font) << what;
    if (e.second.red)
      EXPECT_EQ(e.first->GetForegroundColour(), wxColour(254, 118, 118, 255)) << what;
    else
      EXPECT_EQ(e.first->GetForegroundColour(), plain) << what;
  }
}

TEST_F(DeviceInfoViewTest, DictionariesFillEveryTextFractionAndPicture) {
  struct Case {
    const char* what;
    std::function<void(Info&)> fill;
    const char* picture;
    Shown shown;
  };
  // All cases run on the same view in order, so each one also checks that nothing from an earlier
  // case stays on the page.
  const Case cases[] = {
      {"player of 16 GiB",
       [](Info& i) {
         // 4 GiB of a 16 GiB capacity gives 0.25; 512 MiB gives 1/32 and is shown as 512.00MB
         // because it is below 1 GiB; 1536 MiB is shown as 1.50GB.
         i.Text("DeviceName", "Kitchen player").Text("Type", "iPod touch")
             .Text("Version", "6.1.3").Text("SerialNumber", "C3KJ12AB")
             .Number("Catacity", 16 * kGiB).Number("Audio", 4 * kGiB)
             .Number("Video", 2 * kGiB).Number("Photos", 512 * kMiB)
             .Number("Others", 1536 * kMiB).Number("Available", 8 * kGiB);
       },
       "image/client/device-info/ipod.png",
       {"Kitchen player", "iPod touch", "16.00GB", "16.00GB", "6.1.3", "C3KJ12AB",
        {"4.00GB", "2.00GB", "512.00MB", "1.50GB", "8.00GB"},
        {0.25, 0.125, 1.0 / 32, 3.0 / 32, 0.5}}},
      {"only a name: every other text and fraction of the first device goes",
       [](Info& i) { i.Text("DeviceName", "Bare"); },
       "image/client/device-info/unknow.png",
       {"Bare", "", "0KB", "0KB", "", "", {"0KB", "0KB", "0KB", "0KB", "0KB"},
        std::vector<double>(5, 0.0)}},
      {"non-ASCII name and an ampersand that is no mnemonic",
       [](Info& i) {
         // The ampersand must come back as a single character through GetLabelText.
         i.Text("DeviceName", "J\xc3\xbcrgen & \xe6\x97\xa5\xe6\x9c\xac\xe2\x80\x99s phone")
             .Text("Type", "iPhone 4S").Number("Catacity", 32 * kGiB)
             .Number("Available", 32 * kGiB);
       },
       "image/client/device-info/iphone.png",
       {"J\xc3\xbcrgen & \xe6\x97\xa5\xe6\x9c\xac\xe2\x80\x99s phone", "iPhone 4S", "32.00GB",
        "32.00GB", "", "", {"0KB", "0KB", "0KB", "0KB", "32.00GB"}, {0, 0, 0, 0, 1.0}}},
      {"capacity 0 with used space: sizes shown, nothing divided",
       [](Info& i) {
         // Capacity 0 leaves every fraction 0, while the sizes are still shown: 5 MiB as 5.00MB,
         // and an Available of 1 byte as 0.00KB, unlike a zero size, which is shown as 0KB.
         i.Text("Type", "iPad mini").Number("Catacity", 0).Number("Audio", 5 * kMiB)
             .Number("Available", 1);
       },
       "image/client/device-info/ipad.png",
       {"", "iPad mini", "0KB", "0KB", "", "", {"5.00MB", "0KB", "0KB", "0KB", "0.00KB"},
        std::vector<double>(5, 0.0)}},
      {"the largest capacity",
       [](Info& i) {
         // 2^63 bytes is 2^33 GiB, shown as 8589934592.00GB; read against UINT64_MAX as the
         // capacity, the fractions come to 0.5 and 0.25.
         i.Text("Type", "Apple TV").Number("Catacity", UINT64_MAX)
             .Number("Audio", UINT64_MAX / 2).Number("Available", UINT64_MAX / 4);
       },
       "image/client/device-info/unknow.png",
       {"", "Apple TV", "17179869184.00GB", "17179869184.00GB", "", "",
        {"8589934592.00GB", "0KB", "0KB", "0KB", "4294967296.00GB"}, {0.5, 0, 0, 0, 0.25}}},
      {"used past the capacity: a part fills the bar at most",
       [](Info& i) {
         // A capacity of 1000 bytes is shown as 0.98KB; 1500 bytes, at 1.5 times the capacity,
         // gives fraction 1.0 like 2^50 does, while 500 gives 0.5 and is shown as 0.49KB.
         i.Number("Catacity", 1000).Number("Audio", 1ULL << 50).Number("Video", 1500)
             .Number("Others", 500).Number("Available", 1000);
       },
       "image/client/device-info/unknow.png",
       {"", "", "0.98KB", "0.98KB", "", "", {"1048576.00GB", "1.46KB", "0KB", "0.49KB", "0.98KB"},
        {1.0, 1.0, 0, 0.5, 1.0}}},
      {"line breaks and tabs in device texts show as spaces",
       [](Info& i) {
         // Each control character becomes one space, so a carriage return followed by a line feed
         // gives two spaces.
         i.Text("DeviceName", "Line\nbreak\tend").Text("Type", "iPod\r\nnano")
             .Text("Version", "1\n2").Text("SerialNumber", "\x7f" "AB");
       },
       "image/client/device-info/ipod.png",
       {"Line break end", "iPod  nano", "0KB", "0KB", "1 2", " AB",
        {"0KB", "0KB", "0KB", "0KB", "0KB"}, std::vector<double>(5, 0.0)}},
      {"values of the wrong type read as empty and 0; \"Capacity\" is not the key",
       [](Info& i) {
         // A number for a text key reads as empty and a text for a size key reads as 0; Video is
         // still shown as 1.00GB, but its fraction stays 0 because no capacity was read from
         // Catacity.
         i.Number("DeviceName", 7).Number("Type", 1).Text("Catacity", "16GB")
             .Number("Capacity", 16 * kGiB).Text("Audio", "1GB").Number("Video", kGiB);
       },
       "image/client/device-info/unknow.png",
       {"", "", "0KB", "0KB", "", "", {"0KB", "1.00GB", "0KB", "0KB", "0KB"},
        std::vector<double>(5, 0.0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Info info;
    c.fill(info);
    // The dictionary is owned by info, which stays alive until the end of this iteration.
    view_->UpdateDeviceInfo(info.get());
    const Shown s = Read(view_);
    EXPECT_EQ(s.name, c.shown.name);
    EXPECT_EQ(s.type, c.shown.type);
    EXPECT_EQ(s.capacity, c.shown.capacity);
    EXPECT_EQ(s.total, c.shown.total);
    EXPECT_EQ(s.version, c.shown.version);
    EXPECT_EQ(s.serial, c.shown.serial);
    EXPECT_EQ(s.parts, c.shown.parts);
    ASSERT_EQ(s.fractions.size(), 5u);
    // Fractions are compared with EXPECT_DOUBLE_EQ, allowing rounding in the last bits, and each
    // is labelled by its part key.
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(s.fractions[k], c.shown.fractions[k]) << kPartKeys[k];
    EXPECT_EQ(ShownPicture(view_), c.picture);
  }
}

TEST_F(DeviceInfoViewTest, NullDictionaryChangesNothing) {
  Info info;
  info.Text("DeviceName", "Phone").Text("Type", "iPhone 5").Number("Catacity", 8 * kGiB)
      .Number("Audio", 2 * kGiB);
  // A full update first, so that the NULL call has something it could wipe.
  view_->UpdateDeviceInfo(info.get());
  const Shown before = Read(view_);
  // A NULL dictionary must leave every text, fraction and the picture as they were.
  view_->UpdateDeviceInfo(NULL);
  const Shown after = Read(view_);
  EXPECT_EQ(after.name, "Phone");
  EXPECT_EQ(after.name, before.name);
  EXPECT_EQ(after.total, before.total);
  EXPECT_EQ(after.parts, before.parts);
  EXPECT_EQ(after.fractions, before.fractions);
  // The picture chosen by the earlier update stays after the NULL call.
  EXPECT_EQ(ShownPicture(view_), "image/client/device-info/iphone.png");
}

TEST_F(DeviceInfoViewTest, BarOnScreenShowsEachPartAtItsShare) {
  struct Case {
    const char* what;
    std::function<void(Info&)> fill;
  };
  const Case cases[] = {
      {"four used parts and free space",
       [](Info& i) {
         // Fractions 0.25, 0.125, 1/16 and 3/16 lay four parts side by side, leaving the remaining
         // columns to free space.
         i.Number("Catacity", 16 * kGiB).Number("Audio", 4 * kGiB).Number("Video", 2 * kGiB)
             .Number("Photos", kGiB).Number("Others", 3 * kGiB).Number("Available", 6 * kGiB);
       }},
      {"audio far past the capacity covers the bar",
       [](Info& i) { i.Number("Catacity", 1000).Number("Audio", 1ULL << 50).Number("Video", 10); }},
      {"nothing used", [](Info& i) { i.Number("Catacity", kGiB).Number("Available", kGiB); }},
      // Same total, so the bar keeps its size: only the update repaints it.
      {"half used, same capacity",
       [](Info& i) { i.Number("Catacity", kGiB).Number("Audio", kGiB / 2).Number("Available", kGiB / 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Info info;
    c.fill(info);
    view_->UpdateDeviceInfo(info.get());
    // The bar gives way to a wider total beside it.
    const int width = view_->histogram_ctrl_->GetSize().x;
    ASSERT_GT(width, 200);
    // The expected columns come from the fractions the bar holds, so this checks the drawing
    // against the control, not against the dictionary.
    const std::vector<int> expected = ExpectedColumns(width, Read(view_).fractions);
    std::vector<int> columns;
    // The mismatch offset plus 1 is the bar's own x, since entry 0 of the columns is x = 1.
    EXPECT_TRUE(PumpUntil([&] { return (columns = BarColumns()) == expected; }))
        << "first wrong column "
        << (std::mismatch(columns.begin(), columns.end(), expected.begin()).first -
            columns.begin()) + 1;
  }
}

TEST_F(DeviceInfoViewTest, TextsAreLaidOutAfterAnUpdate) {
  Info info;
  info.Text("DeviceName", "My tablet")
      .Text("Type", "iPad mini").Text("Version", "7.0").Text("SerialNumber", "F4K2XYZ")
      .Number("Catacity", 64 * kGiB).Number("Audio", 10 * kGiB).Number("Available", 54 * kGiB);
  view_->UpdateDeviceInfo(info.get());
  // Layout settles after events run, so events are pumped until the rows are in place; the check
  // is repeated below once the other texts have been measured.
  EXPECT_TRUE(PumpUntil([&] { return RowsInPlace(view_); }));
  // Every text is as wide as its content and fully inside the page.
  const wxRect page(wxPoint(0, 0), view_->GetClientSize());
  for (wxWindow* child : view_->GetChildren()) {
    wxStaticText* text = dynamic_cast<wxStaticText*>(child);
    if (!text) continue;
    const std::string what = Utf8(text->GetLabel());
    // A text narrower than its text extent would be cut; none is expected with these short values.
    EXPECT_GE(text->GetSize().x, text->GetTextExtent(text->GetLabel()).x) << what;
    EXPECT_TRUE(page.Contains(text->GetRect())) << what;
  }
  EXPECT_TRUE(RowsInPlace(view_));
  // The legend values sit left to right under the bar, the total beside it.
  const wxRect bar = view_->histogram_ctrl_->GetRect();
  // Starting at bar.x - 1 lets the first legend value begin exactly at the bar's left edge.
  int last_x = bar.x - 1;
  for (wxStaticText* t : {view_->audio_text_, view_->video_text_, view_->photo_text_,
                          view_->others_text_, view_->available_text_}) {
    const wxRect r = t->GetRect();
    EXPECT_GT(r.x, last_x) << Utf8(t->GetLabel());
    EXPECT_GE(r.y, bar.GetBottom()) << Utf8(t->GetLabel());
    last_x = r.GetRight();
  }
  // The last legend value may end one pixel past the bar's last column and no further.
  EXPECT_LE(last_x, bar.GetRight() + 1);
  const wxRect total = view_->total_capacity_text_->GetRect();
  // The total lies to the right of the bar and overlaps it vertically.
  EXPECT_GT(total.x, bar.GetRight());
  EXPECT_LT(total.y, bar.GetBottom());
  EXPECT_GT(total.GetBottom(), bar.y);
  // The total is drawn in its own colour on the screen.
  EXPECT_TRUE(PumpUntil([&] {
    const wxImage shot =
        GrabScreen(wxRect(view_->total_capacity_text_->GetScreenPosition(), total.GetSize()));
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x)
        if (SameColour(At(shot, x, y), wxColour(254, 118, 118), 12)) return true;
    return false;
  }));
}

TEST_F(DeviceInfoViewTest, OverlongDeviceTextsEndInAnEllipsisAndKeepThePageInShape) {
  // Widths far beyond the 900-pixel frame, so both texts must be cut.
  const std::string long_name(300, 'W');
  const std::string long_serial(120, 'X');
  Info info;
  info.Text("DeviceName", long_name.c_str()).Text("Type", "iPhone")
      .Text("SerialNumber", long_serial.c_str()).Number("Catacity", kGiB);
  view_->UpdateDeviceInfo(info.get());
  const wxRect page(wxPoint(0, 0), view_->GetClientSize());
  // The result of this wait is not checked; the checks that follow it fail on their own if the
  // layout has not settled.
  PumpUntil([&] {
    return page.Contains(view_->name_text_->GetRect()) &&
           page.Contains(view_->serial_number_text_->GetRect());
  });
  // The label keeps the whole text; only the control's width is limited, and the tooltip shows the
  // whole text.
  EXPECT_EQ(Utf8(view_->name_text_->GetLabelText()), long_name);
  EXPECT_EQ(Utf8(view_->name_text_->GetToolTipText()), long_name);
  EXPECT_EQ(Utf8(view_->serial_number_text_->GetToolTipText()), long_serial);
  // A value that fits carries no tooltip.
  EXPECT_EQ(view_->type_text_->GetToolTip(), nullptr);
  // Cut where the page ends, less its margin.
  for (wxStaticText* cut : {view_->name_text_, view_->serial_number_text_}) {
    // Narrower than its text, yet reaching to within 30 pixels of the page's last column.
    EXPECT_LT(cut->GetSize().x, cut->GetTextExtent(cut->GetLabelText()).x);
    EXPECT_GE(cut->GetRect().GetRight(), page.GetRight() - 30)
        << Utf8(cut->GetLabel()).substr(0, 4);
  }
  // Picture and facts stay whole on the page.
  for (wxWindow* child : view_->GetChildren())
    EXPECT_TRUE(page.Contains(child->GetRect())) << Utf8(child->GetName()) << " "
                                                 << Utf8(child->GetLabel()).substr(0, 20);

  // A short name afterwards takes its own width and no tip.
  Info short_info;
  short_info.Text("DeviceName", "Pad").Text("SerialNumber", "S1");
  view_->UpdateDeviceInfo(short_info.get());
  // The update must drop both tooltips and shrink the name back to the width of its own text.
  PumpUntil([&] { return view_->name_text_->GetSize().x < 100; });
  EXPECT_EQ(view_->name_text_->GetToolTip(), nullptr);
  EXPECT_EQ(view_->serial_number_text_->GetToolTip(), nullptr);
  EXPECT_LT(view_->name_text_->GetSize().x, 100);
  EXPECT_GE(view_->name_text_->GetSize().x, view_->name_text_->GetTextExtent("Pad").x);
}

TEST_F(DeviceInfoViewTest, PageOfTheRightPaneFilledWhileHidden) {
  // The standalone page is replaced by the one the right pane creates; the app keeps a pointer to
  // that page.
  view_->Destroy();
  RightPane* pane = new RightPane(NULL, frame_, wxID_ANY);
  frame_->Hold(pane);
  view_ = pane->device_info_page_;
  ASSERT_EQ(wxGetApp().device_info_view_, view_);

  Info first;
  first.Text("DeviceName", "Pad").Text("Type", "iPad 2").Text("Version", "5.1")
      .Text("SerialNumber", "DLXF1").Number("Catacity", 16 * kGiB).Number("Video", 8 * kGiB);
  // Filled before the page has been shown, so its first measurements are taken off screen.
  view_->UpdateDeviceInfo(first.get());
  pane->TQShowView(VIEW_DEVICE_INFO);
  // Measured before the page was ever on screen, laid out again once it is.
  EXPECT_TRUE(PumpUntil([&] { return RowsInPlace(view_); })) << RowsInPlace(view_).message();

  // Another device chosen while the content page shows, then its page.
  pane->TQShowView(VIEW_DEVICE_CONTENT);
  // Waits until the page is hidden, so that the next update happens while it is not on screen.
  ASSERT_TRUE(PumpUntil([&] { return !view_->IsShownOnScreen(); }));
  Info second;
  second.Text("DeviceName", "The second device, named longer").Text("Type", "iPod classic")
      .Text("SerialNumber", std::string(120, 'X').c_str()).Number("Catacity", 160 * kGiB)
      .Number("Audio", 120 * kGiB).Number("Photos", 10 * kGiB).Number("Available", 30 * kGiB);
  view_->UpdateDeviceInfo(second.get());
  pane->TQShowView(VIEW_DEVICE_INFO);
  ASSERT_TRUE(PumpUntil([&] { return view_->IsShownOnScreen(); }));
  EXPECT_EQ(ShownPicture(view_), "image/client/device-info/ipod.png");
  EXPECT_TRUE(PumpUntil([&] { return RowsInPlace(view_); })) << RowsInPlace(view_).message();
  // Filled while hidden, cut where the shown page ends.
  EXPECT_GE(view_->serial_number_text_->GetRect().GetRight(), view_->GetClientSize().x - 31);
  EXPECT_LT(view_->serial_number_text_->GetRect().GetRight(), view_->GetClientSize().x);
  EXPECT_EQ(Utf8(view_->serial_number_text_->GetToolTipText()), std::string(120, 'X'));
  const int width = view_->histogram_ctrl_->GetSize().x;
  ASSERT_GT(width, 200);
  const std::vector<int> expected = ExpectedColumns(width, Read(view_).fractions);
  std::vector<int> columns;
  // The message gives the 1-based column and the count, as in the bar test.
  EXPECT_TRUE(PumpUntil([&] { return (columns = BarColumns()) == expected; }))
      << "first wrong column "
      << (std::mismatch(columns.begin(), columns.end(), expected.begin()).first -
          columns.begin()) + 1
      << " of " << columns.size();
}

TEST_F(DeviceInfoViewTest, ReviewShotOfASampleDevice) {
  Info info;
  info.Text("DeviceName", "Anna's player").Text("Type", "iPod touch").Text("Version", "6.1.3")
      .Text("SerialNumber", "CCQK2J7HF4JT").Number("Catacity", 29 * kGiB + 700 * kMiB)
      .Number("Audio", 9 * kGiB + 300 * kMiB).Number("Video", 6 * kGiB)
      .Number("Photos", 2 * kGiB + 100 * kMiB).Number("Others", 1 * kGiB + 600 * kMiB)
      .Number("Available", 10 * kGiB + 700 * kMiB);
  // The dictionary is the only input; the picture is saved after painting for people to look at,
  // and only the written file is checked.
  view_->UpdateDeviceInfo(info.get());
  // Taken once the page is painted: the total shows in its own colour.
  wxImage shot;
  // The page's area is grabbed again on each pump until the red of the total appears, so a
  // half-painted page is never saved.
  EXPECT_TRUE(PumpUntil([&] {
    shot = GrabScreen(wxRect(view_->GetScreenPosition(), view_->GetSize()));
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x)
        if (SameColour(At(shot, x, y), wxColour(254, 118, 118), 12)) return true;
    return false;
  }));
  ASSERT_TRUE(shot.IsOk());
  // Written under the build directory, the file replacing any earlier one of the same name.
  const wxString path = wxString(TREVANTO_BUILD_DIR) + "/device-info-page.png";
  ASSERT_TRUE(shot.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
  EXPECT_TRUE(wxImage(path, wxBITMAP_TYPE_PNG).IsOk());
}

TEST(DeviceInfoTypeTest, TypeTextAndPictureOfEachType) {
  struct Case {
    const char* type;  // NULL: no "Type" key
    int expected;
  } cases[] = {{"iPad mini", 0},     {"iPad", 0},        {"iPhone 4S", 1},  {"iPod touch", 2},
               {"iPod", 2},          {"Apple TV", 3},    {"ipad", 3},       {"IPHONE", 3},
               {"iPhone iPad", 0},   {"iPod iPhone", 1}, {"", 3},           {NULL, 3},
               {"\xc3\xbc iPod", 2}, {"\xff\xfe iPad", 3}};
  for (const Case& c : cases) {
    Info info;
    if (c.type) info.Text("Type", c.type);
    EXPECT_EQ(DeviceInfoView::GetDeviceType(info.get()), c.expected) << (c.type ? c.type : "(none)");
  }
  // Not a dictionary at all, or no tree.
  plist_t array = plist_new_array();
  plist_array_append_item(array, plist_new_string("iPad"));
  // A tree that is not a dictionary, or no tree at all, gives 3, as a missing key does.
  EXPECT_EQ(DeviceInfoView::GetDeviceType(array), 3);
  plist_free(array);
  EXPECT_EQ(DeviceInfoView::GetDeviceType(NULL), 3);

  const struct {
    int type;
    const char* picture;
  } pictures[] = {{0, "image/client/device-info/ipad.png"},
                  {1, "image/client/device-info/iphone.png"},
                  {2, "image/client/device-info/ipod.png"},
                  {3, "image/client/device-info/unknow.png"},
                  {-1, "image/client/device-info/unknow.png"},
                  {4, "image/client/device-info/unknow.png"}};
  for (const auto& p : pictures) {
    EXPECT_STREQ(DeviceInfoView::DevicePictureName(p.type), p.picture) << p.type;
    EXPECT_TRUE(ImageUtil::GetBitmapResource(p.picture, wxBITMAP_TYPE_PNG).IsOk()) << p.picture;
  }
}
