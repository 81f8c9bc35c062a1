#include "window/client/device_info_view.h"

#include <stdint.h>

#include <algorithm>
#include <vector>

#include <wx/colour.h>
#include <wx/generic/statbmpg.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/device/plist_reader.h"
#include "core/tq_string_helper.h"
#include "window/base/image_util.h"
#include "window/base/tq_histogram_ctrl.h"

namespace {

const char* const kDevicePictures[] = {
    "image/client/device-info/ipad.png",
    "image/client/device-info/iphone.png",
    "image/client/device-info/ipod.png",
    "image/client/device-info/unknow.png",
};

struct BarPart {
  const char* key;      // of the device information dictionary
  const char* fill;     // tiled over the part of the bar
  const char* sample;   // the legend's colour sample
  const char* caption;  // the legend's caption
};

const BarPart kBarParts[DeviceInfoView::PART_COUNT] = {
    {"Audio", "image/client/device-info/percentage_audio.png",
     "image/client/device-info/sample_audio.png", "Audio"},
    {"Video", "image/client/device-info/percentage_video.png",
     "image/client/device-info/sample_video.png", "Video"},
    {"Photos", "image/client/device-info/percentage_photo.png",
     "image/client/device-info/sample_photo.png", "Photo"},
    {"Others", "image/client/device-info/percentage_others.png",
     "image/client/device-info/sample_others.png", "Others"},
    {"Available", "image/client/device-info/percentage_available.png",
     "image/client/device-info/sample_available.png", "Available"},
};

const wxColour kTotalCapacityColour(254, 118, 118, 255);

// Space kept clear at each side of the page, and beside the picture: the
// device texts take the rest, and are cut only where it ends. The margin is
// small, so that at the window's smallest every text of a usual length
// still shows whole.
const int kPageMargin = 5;
const int kPictureGap = 40;
const int kFactsGap = 20;
// On a page too narrow for the facts beside the picture at those gaps, the
// room between the two gives way before any text is cut, down to this.
const int kLeastPictureGap = 10;

// Beside the picture the values keep room for about this many characters
// (or all they need, when less): a page narrower than that shows the facts
// alone, as they are what the page is for.
const int kValueChars = 10;

// Room between the legend's entries (also between its lines), and between
// the bar and the total: each text keeps clear of its neighbours however
// wide the page is.
const int kLegendGap = 5;
// Between a legend sample and its texts.
const int kSampleGap = 5;

// The legend's column counts, most first: four would leave the fifth entry
// alone on its line.
const int kLegendColumns[] = {DeviceInfoView::PART_COUNT, 3, 2, 1};

// Sizes and other texts of our own making.
void SetText(wxStaticText* text, const wxString& value) {
  if (text) text->SetLabelText(value);
}

// The width `text` needs to show whole, in its own font.
int TextWidth(wxStaticText* text) {
  return text ? text->GetTextExtent(text->GetLabelText()).x : 0;
}

// Keeps a text at most `room` wide; past it the text ends in an ellipsis
// and shows whole as its tool tip. Measured with the text's own font.
void FitText(wxStaticText* text, int room) {
  if (!text) return;
  room = std::max(room, 1);
  // Every size event comes here: only what changes is set.
  if (text->GetMaxSize().x != room) text->SetMaxSize(wxSize(room, -1));
  const wxString& whole = text->GetLabelText();
  if (text->GetTextExtent(whole).x > room) {
    if (!text->GetToolTip() || text->GetToolTipText() != whole) text->SetToolTip(whole);
  } else if (text->GetToolTip()) {
    text->UnsetToolTip();
  }
}

// A text the device reports, shown on one line, as it is: an "&" is no
// mnemonic, a line break or other control character shows as a space.
void SetDeviceText(wxStaticText* text, const wxString& value) {
  if (!text) return;
  wxString line(value);
  for (wxString::iterator it = line.begin(); it != line.end(); ++it)
    if (*it < 32 || *it == 127) *it = ' ';
  text->SetLabelText(line);
}

}  // namespace

DeviceInfoView::DeviceInfoView(wxBitmap* background, wxWindow* parent,
                               wxWindowID id, const wxPoint& pos,
                               const wxSize& size)
    : background_(background),
      device_bitmap_(NULL),
      name_text_(NULL),
      type_text_(NULL),
      capacity_text_(NULL),
      version_text_(NULL),
      serial_number_text_(NULL),
      audio_text_(NULL),
      video_text_(NULL),
      photo_text_(NULL),
      others_text_(NULL),
      available_text_(NULL),
      total_capacity_text_(NULL),
      histogram_ctrl_(NULL),
      legend_(NULL) {
  wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  if (background_) SetBackgroundBitmap(*background_);

  wxGridBagSizer* sizer = new wxGridBagSizer(0, 0);
  SetSizer(sizer);

  // Columns as wide as the picture and the facts, the pair centred on the
  // page: equal columns would centre the gap between them instead, pushing
  // the wider facts off to the right edge.
  wxFlexGridSizer* top = new wxFlexGridSizer(2, wxSize(0, 0));
  sizer->Add(top, wxGBPosition(0, 0), wxGBSpan(3, 2), wxALIGN_CENTER, 0);
  device_bitmap_ = new wxGenericStaticBitmap(
      this, wxID_ANY,
      ImageUtil::GetBitmapResource(DevicePictureName(DEVICE_TYPE_OTHER), wxBITMAP_TYPE_PNG),
      wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  top->Add(device_bitmap_, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxRIGHT, kPictureGap);
  wxGridBagSizer* facts = new wxGridBagSizer(0, 0);
  top->Add(facts, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kFactsGap);
  LayoutDeviceParameterPart(facts);

  wxGridBagSizer* capacity = new wxGridBagSizer(0, 0);
  // Spread across the page. A centring flag beside wxEXPAND would win over
  // it in this toolkit's grid sizers and leave the bar at its minimum.
  sizer->Add(capacity, wxGBPosition(3, 0), wxGBSpan(1, 2), wxEXPAND, 0);
  LayoutHistogramCapacityPart(capacity);

  for (int col = 0; col < 2; ++col) sizer->AddGrowableCol(col, 0);
  for (int row = 0; row < 4; ++row) sizer->AddGrowableRow(row, 0);
  // Before the sizer's own layout: the texts' room follows the width.
  Bind(wxEVT_SIZE, &DeviceInfoView::OnSize, this);
}

DeviceInfoView::~DeviceInfoView() {
  delete background_;
  background_ = NULL;
}

wxStaticText* DeviceInfoView::NewText(const wxString& label, int point_size,
                                      wxFontStyle style, wxFontWeight weight,
                                      long text_style) {
  wxStaticText* text = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition,
                                        wxDefaultSize, text_style, "staticText");
  text->SetFont(wxFont(point_size, wxFONTFAMILY_ROMAN, style, weight, false, ""));
  return text;
}

void DeviceInfoView::LayoutDeviceParameterPart(wxGridBagSizer* grid) {
  name_text_ = NewText("", 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, wxST_ELLIPSIZE_END);
  grid->Add(name_text_, wxGBPosition(0, 0), wxGBSpan(1, 2), wxSHRINK | wxALIGN_CENTER, 0);

  struct Row {
    const char* label;
    wxStaticText** value;
  } rows[] = {{"Type: ", &type_text_},
              {"Capacity: ", &capacity_text_},
              {"Version: ", &version_text_},
              {"Serial number: ", &serial_number_text_}};
  int row = 1;
  for (const Row& r : rows) {
    wxStaticText* label =
        NewText(r.label, 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, wxST_ELLIPSIZE_END);
    grid->Add(label, wxGBPosition(row, 0), wxGBSpan(1, 1), wxSHRINK | wxALIGN_RIGHT, 0);
    *r.value = NewText("", 12, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, wxST_ELLIPSIZE_END);
    grid->Add(*r.value, wxGBPosition(row, 1), wxGBSpan(1, 1), wxSHRINK, 0);
    ++row;
  }
}

void DeviceInfoView::LayoutHistogramCapacityPart(wxGridBagSizer* grid) {
  // The side spacers are margins only when there is room: at the window's
  // smallest the bar, its legend and the total need the whole page.
  grid->SetEmptyCellSize(wxSize(0, 0));
  grid->Add(-1, -1, wxGBPosition(0, 0), wxGBSpan(2, 2), wxEXPAND);
  grid->Add(-1, -1, wxGBPosition(0, 14), wxGBSpan(2, 2), wxEXPAND);

  // The bar paints its corners with the page's background; it owns its copy.
  histogram_ctrl_ = new TQHistogramCtrl(background_ ? new wxBitmap(*background_) : NULL,
                                        this, wxID_ANY, wxDefaultPosition,
                                        wxSize(-1, 28), 3.25);
  for (const BarPart& part : kBarParts)
    histogram_ctrl_->TQAppendHistogramPart(
        ImageUtil::GetBitmapResourceP(part.fill, wxBITMAP_TYPE_PNG), 0.0);
  // Expanded along its columns (no centring flag, as above).
  grid->Add(histogram_ctrl_, wxGBPosition(0, 2), wxGBSpan(1, 10), wxEXPAND, 0);

  total_capacity_text_ =
      NewText("", 16, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, wxST_ELLIPSIZE_END);
  total_capacity_text_->SetForegroundColour(kTotalCapacityColour);
  grid->Add(total_capacity_text_, wxGBPosition(0, 12), wxGBSpan(1, 2),
            wxSHRINK | wxALIGN_CENTER | wxLEFT, kLegendGap);

  // The entries share the bar's width in one line, or in more where one
  // is too narrow for them (FitCapacity sets the columns); the lines are
  // centred under the bar.
  legend_ = new wxFlexGridSizer(PART_COUNT, wxSize(kLegendGap, kLegendGap));
  for (int col = 0; col < PART_COUNT; ++col) legend_->AddGrowableCol(col, 0);
  wxBoxSizer* under_bar = new wxBoxSizer(wxVERTICAL);
  under_bar->AddStretchSpacer();
  under_bar->Add(legend_, 0, wxEXPAND, 0);
  under_bar->AddStretchSpacer();
  grid->Add(under_bar, wxGBPosition(1, 2), wxGBSpan(1, 10), wxEXPAND, 0);

  wxStaticText** values[PART_COUNT] = {&audio_text_, &video_text_, &photo_text_,
                                       &others_text_, &available_text_};
  for (int k = 0; k < PART_COUNT; ++k) {
    wxBoxSizer* entry = new wxBoxSizer(wxHORIZONTAL);
    wxGenericStaticBitmap* sample = new wxGenericStaticBitmap(
        this, wxID_ANY, ImageUtil::GetBitmapResource(kBarParts[k].sample, wxBITMAP_TYPE_PNG),
        wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    entry->Add(sample, 0, wxRIGHT, kSampleGap);
    wxBoxSizer* texts = new wxBoxSizer(wxVERTICAL);
    entry->Add(texts, 0, 0, 0);
    texts->Add(NewText(kBarParts[k].caption, 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                       wxST_ELLIPSIZE_END),
               0, 0, 0);
    *values[k] = NewText("", 11, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, wxST_ELLIPSIZE_END);
    texts->Add(*values[k], 0, 0, 0);
    legend_->Add(entry, 0, wxSHRINK | wxALIGN_CENTER, 0);
  }

  for (int col = 0; col <= 11; ++col) grid->AddGrowableCol(col, 0);
  grid->AddGrowableCol(14, 0);
  grid->AddGrowableCol(15, 0);
  grid->AddGrowableRow(1, 0);
}

void DeviceInfoView::OnSize(wxSizeEvent& event) {
  FitToWidth();
  event.Skip();
}

void DeviceInfoView::FitToWidth() {
  const int room = std::max(GetClientSize().x - 2 * kPageMargin, 1);
  FitFacts(room);
  FitCapacity(room);
}

void DeviceInfoView::FitFacts(int room) {
  if (!device_bitmap_ || !name_text_ || !serial_number_text_) return;
  wxSizer* top = device_bitmap_->GetContainingSizer();
  wxGridBagSizer* grid = dynamic_cast<wxGridBagSizer*>(name_text_->GetContainingSizer());
  if (!top || !grid) return;
  std::vector<wxStaticText*> labels;
  int label_width = 0;
  for (int row = 1; wxSizerItem* item = grid->FindItemAtPosition(wxGBPosition(row, 0)); ++row)
    if (wxStaticText* label = dynamic_cast<wxStaticText*>(item->GetWindow())) {
      labels.push_back(label);
      label_width = std::max(label_width, TextWidth(label));
    }
  wxStaticText* const values[] = {type_text_, capacity_text_, version_text_,
                                  serial_number_text_};
  // What each line of the facts needs to show whole: the name spans both
  // columns, a value stands after the widest label.
  std::vector<int> lines(1, TextWidth(name_text_));
  int value_width = 0;
  for (wxStaticText* value : values) {
    value_width = std::max(value_width, TextWidth(value));
    lines.push_back(label_width + TextWidth(value));
  }
  const int value_floor = std::min(value_width, kValueChars * serial_number_text_->GetCharWidth());

  // The picture stays while every line that the page could show whole
  // still shows whole beside it, the gap between them giving way first; a
  // line too long for the whole page is cut either way, and beside the
  // picture it keeps at least the floor.
  const int picture = device_bitmap_->GetBestSize().x;
  const int beside = room - picture - kLeastPictureGap;
  int widest_whole = 0;
  bool any_cut = false;
  for (int line : lines) {
    if (line > room)
      any_cut = true;
    else
      widest_whole = std::max(widest_whole, line);
  }
  const bool with_picture = widest_whole <= beside && label_width + value_floor <= beside;
  int gap = 0;
  if (with_picture)
    gap = any_cut ? kLeastPictureGap
                  : std::min(kPictureGap + kFactsGap, room - picture - widest_whole);
  // The gap is shared between the two as at its widest.
  const int facts_gap = gap * kFactsGap / (kPictureGap + kFactsGap);

  // Every size event comes here: only what changes is set.
  if (top->IsShown(device_bitmap_) != with_picture) top->Show(device_bitmap_, with_picture);
  wxSizerItem* picture_item = top->GetItem(device_bitmap_);
  if (picture_item && with_picture && picture_item->GetBorder() != gap - facts_gap)
    picture_item->SetBorder(gap - facts_gap);
  wxSizerItem* facts_item = top->GetItem(grid);
  if (facts_item && facts_item->GetBorder() != facts_gap) facts_item->SetBorder(facts_gap);

  // The values take what the labels leave of the facts, the name spans
  // both; the labels give way only on a page too narrow for the facts.
  const int facts = with_picture ? room - picture - gap : room;
  const int label_room = std::min(label_width, std::max(facts - value_floor, facts / 2));
  FitText(name_text_, facts);
  for (wxStaticText* label : labels) FitText(label, label_room);
  for (wxStaticText* value : values) FitText(value, facts - label_room);
}

void DeviceInfoView::FitCapacity(int room) {
  if (!legend_ || legend_->GetItemCount() != PART_COUNT) return;
  // The total keeps its width while the bar keeps half the row.
  const int total_room = std::min(TextWidth(total_capacity_text_), room / 2);
  FitText(total_capacity_text_, total_room);
  const int under_bar = room - total_room - kLegendGap;

  // Each entry: its sample, and its caption over its value.
  wxStaticText* captions[PART_COUNT] = {};
  int fixed[PART_COUNT] = {};  // the sample with its gap
  int widths[PART_COUNT] = {};
  for (int k = 0; k < PART_COUNT; ++k) {
    wxSizer* entry = legend_->GetItem(k)->GetSizer();
    wxWindow* sample = entry ? entry->GetItem(static_cast<size_t>(0))->GetWindow() : NULL;
    wxSizer* texts = entry ? entry->GetItem(1)->GetSizer() : NULL;
    if (!sample || !texts) return;
    captions[k] = dynamic_cast<wxStaticText*>(texts->GetItem(static_cast<size_t>(0))->GetWindow());
    fixed[k] = sample->GetBestSize().x + kSampleGap;
    widths[k] = fixed[k] + std::max(TextWidth(captions[k]), TextWidth(PartText(k)));
  }
  // As many columns as fit in one line under the bar; a column is as wide
  // as its widest entry.
  int cols = 1;
  int col_widths[PART_COUNT] = {};
  for (int count : kLegendColumns) {
    cols = count;
    int line = (cols - 1) * kLegendGap;
    for (int col = 0; col < cols; ++col) {
      col_widths[col] = 0;
      for (int k = col; k < PART_COUNT; k += cols)
        col_widths[col] = std::max(col_widths[col], widths[k]);
      line += col_widths[col];
    }
    if (line <= under_bar) break;
  }
  // One column still too wide: its texts are cut.
  if (cols == 1) col_widths[0] = std::min(col_widths[0], under_bar);
  for (int k = 0; k < PART_COUNT; ++k) {
    const int text_room = col_widths[k % cols] - fixed[k];
    FitText(captions[k], text_room);
    FitText(PartText(k), text_room);
  }
  if (legend_->GetCols() == cols) return;
  // One line is spread along the bar, each entry centred in its share; more
  // lines are a block of columns as wide as their entries, centred under the
  // bar, so that the samples of a column stand in a line.
  const bool one_line = cols == PART_COUNT;
  if (legend_->GetCols() == PART_COUNT)
    for (int col = 0; col < PART_COUNT; ++col) legend_->RemoveGrowableCol(col);
  legend_->SetCols(cols);
  if (one_line)
    for (int col = 0; col < cols; ++col) legend_->AddGrowableCol(col, 0);
  for (wxSizerItem* entry : legend_->GetChildren())
    entry->SetFlag(wxSHRINK | (one_line ? wxALIGN_CENTER : wxALIGN_CENTER_VERTICAL));
  wxSizer* grid = histogram_ctrl_ ? histogram_ctrl_->GetContainingSizer() : NULL;
  if (wxSizerItem* block = grid ? grid->GetItem(legend_, true) : NULL)
    block->SetFlag(one_line ? int(wxEXPAND) : int(wxALIGN_CENTER_HORIZONTAL));
}

const char* DeviceInfoView::DevicePictureName(int type) {
  if (type < DEVICE_TYPE_IPAD || type > DEVICE_TYPE_OTHER) type = DEVICE_TYPE_OTHER;
  return kDevicePictures[type];
}

int DeviceInfoView::GetDeviceType(void* info) {
  const wxString type = PlistReader::GetString(static_cast<plist_t>(info), "Type");
  if (type.Contains("iPad")) return DEVICE_TYPE_IPAD;
  if (type.Contains("iPhone")) return DEVICE_TYPE_IPHONE;
  if (type.Contains("iPod")) return DEVICE_TYPE_IPOD;
  return DEVICE_TYPE_OTHER;
}

wxStaticText* DeviceInfoView::PartText(int part) const {
  switch (part) {
    case PART_AUDIO: return audio_text_;
    case PART_VIDEO: return video_text_;
    case PART_PHOTO: return photo_text_;
    case PART_OTHERS: return others_text_;
    case PART_AVAILABLE: return available_text_;
  }
  return NULL;
}

void DeviceInfoView::UpdateDeviceInfo(void* info) {
  if (!info) return;
  const plist_t dict = static_cast<plist_t>(info);

  if (device_bitmap_)
    device_bitmap_->SetBitmap(
        ImageUtil::GetBitmapResource(DevicePictureName(GetDeviceType(info)), wxBITMAP_TYPE_PNG));

  SetDeviceText(name_text_, PlistReader::GetString(dict, "DeviceName"));
  SetDeviceText(type_text_, PlistReader::GetString(dict, "Type"));
  // The device library spells the key so.
  const uint64_t capacity = PlistReader::GetUInt(dict, "Catacity");
  const wxString capacity_text = TQStringHelper::GetCapacityFromBytes(capacity);
  SetText(capacity_text_, capacity_text);
  SetText(total_capacity_text_, capacity_text);
  SetDeviceText(version_text_, PlistReader::GetString(dict, "Version"));
  SetDeviceText(serial_number_text_, PlistReader::GetString(dict, "SerialNumber"));

  for (int k = 0; k < PART_COUNT; ++k) {
    const uint64_t value = PlistReader::GetUInt(dict, kBarParts[k].key);
    SetText(PartText(k), TQStringHelper::GetCapacityFromBytes(value));
    if (!histogram_ctrl_ || histogram_ctrl_->parts_.GetCount() <= static_cast<size_t>(k))
      continue;
    double fraction = 0.0;
    if (capacity > 0)
      fraction = static_cast<double>(value) / static_cast<double>(capacity);
    // A part past the whole bar looks the same at 1 as at its own value,
    // and a share of millions of widths would not fit the bar's pixel
    // arithmetic.
    if (fraction > 1.0) fraction = 1.0;
    histogram_ctrl_->parts_[k]->fraction_ = fraction;
    histogram_ctrl_->Refresh(true);
    histogram_ctrl_->Update();
  }
  // The texts have new sizes: fit them to the page and centre them again
  // in their cells.
  FitToWidth();
  Layout();
}
