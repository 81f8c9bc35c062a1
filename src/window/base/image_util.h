#ifndef TREVANTO_WINDOW_BASE_IMAGE_UTIL_H_
#define TREVANTO_WINDOW_BASE_IMAGE_UTIL_H_

#include <wx/bitmap.h>
#include <wx/string.h>

// Loads named PNG entries of the theme archive "Themes/default.zip" under the
// install directory. Nothing is cached: each call opens the archive afresh.
// GUI thread only: it makes toolkit bitmaps (the picture loaders decode
// their thumbnails into a wxImage without it).
class ImageUtil {
 public:
  ImageUtil() = default;
  virtual ~ImageUtil() = default;

  // The null bitmap when the archive or entry is missing or undecodable.
  static wxBitmap GetBitmapResource(const wxString& name, long type);
  // A new bitmap owned by the caller, or NULL.
  static wxBitmap* GetBitmapResourceP(const wxString& name, long type);
  static wxBitmap* GetWholeMaskImage(const wxString& name, int threshold,
                                     long type);
  static wxBitmap GetBackgroundImageFromPosition(wxBitmap& source, int x,
                                                 int y, int width, int height);
  static wxBitmap* GetBackgroundImageFromPositionP(wxBitmap& source, int x,
                                                   int y, int width,
                                                   int height);
};

#endif  // TREVANTO_WINDOW_BASE_IMAGE_UTIL_H_
