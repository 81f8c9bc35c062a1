#ifndef TREVANTO_WINDOW_CLIENT_DEVICE_INFO_VIEW_H_
#define TREVANTO_WINDOW_CLIENT_DEVICE_INFO_VIEW_H_

#include <wx/bitmap.h>
#include <wx/custombgwin.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>

class TQHistogramCtrl;
class wxFlexGridSizer;
class wxGenericStaticBitmap;
class wxGridBagSizer;
class wxStaticText;

// The device information page of the right pane: the device picture by
// type, the name, four rows of facts, and the capacity bar with its legend
// and the total capacity. Everything shown comes from the device
// information dictionary given to UpdateDeviceInfo; the page keeps no
// pointer to it. The page fits itself to its width whenever that changes
// (a frame resize or a drag of the pane divider alike): on a narrow page
// the gap beside the picture and then the picture give way to the facts and
// the legend takes more lines, and a text is cut, with the whole text as
// tool tip, only where the page has no room for it. GUI thread only.
class DeviceInfoView : public wxCustomBackgroundWindow<wxPanel> {
 public:
  // Device types.
  enum {
    DEVICE_TYPE_IPAD = 0,
    DEVICE_TYPE_IPHONE = 1,
    DEVICE_TYPE_IPOD = 2,
    DEVICE_TYPE_OTHER = 3,
  };
  // The bar parts, in the order they are appended to the bar.
  enum {
    PART_AUDIO = 0,
    PART_VIDEO,
    PART_PHOTO,
    PART_OTHERS,
    PART_AVAILABLE,
    PART_COUNT
  };

  // Takes ownership of `background` (NULL allowed).
  DeviceInfoView(wxBitmap* background, wxWindow* parent, wxWindowID id,
                 const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
  virtual ~DeviceInfoView();

  // 0 iPad, 1 iPhone, 2 iPod, 3 any other device, from the "Type" text of
  // a device information dictionary (a plist_t).
  static int GetDeviceType(void* info);
  // Theme entry of the device picture of `type`; any unknown type gets the
  // other-device picture.
  static const char* DevicePictureName(int type);
  // Fills the page from a device information dictionary (a borrowed
  // plist_t); a NULL dictionary changes nothing.
  void UpdateDeviceInfo(void* info);

  wxBitmap* background_;  // owned
  wxGenericStaticBitmap* device_bitmap_;
  wxStaticText* name_text_;
  wxStaticText* type_text_;
  wxStaticText* capacity_text_;
  wxStaticText* version_text_;
  wxStaticText* serial_number_text_;
  wxStaticText* audio_text_;
  wxStaticText* video_text_;
  wxStaticText* photo_text_;
  wxStaticText* others_text_;
  wxStaticText* available_text_;
  wxStaticText* total_capacity_text_;
  TQHistogramCtrl* histogram_ctrl_;

 private:
  void LayoutDeviceParameterPart(wxGridBagSizer* grid);
  void LayoutHistogramCapacityPart(wxGridBagSizer* grid);
  void OnSize(wxSizeEvent& event);
  // Fits the page's parts to the width it has now, before its sizer lays
  // them out: no part may ask for more than that width, or the sizer lays
  // the page out wider than it is and the window cuts it off.
  void FitToWidth();
  // The picture and the facts beside it, in `room` pixels.
  void FitFacts(int room);
  // The bar with the total beside it and the legend under it, in `room`.
  void FitCapacity(int room);
  wxStaticText* NewText(const wxString& label, int point_size,
                        wxFontStyle style, wxFontWeight weight,
                        long text_style = 0);
  // The value text of bar part `part`.
  wxStaticText* PartText(int part) const;

  // The legend's entries, in as many columns as the page has room for.
  wxFlexGridSizer* legend_;
};

#endif  // TREVANTO_WINDOW_CLIENT_DEVICE_INFO_VIEW_H_
