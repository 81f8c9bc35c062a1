/*
 * Every loader goes through LoadEntry, which opens one member of the theme archive through a fresh
 * wxFileSystem and decodes it as the given type. A failed open or decode yields an invalid image,
 * which each caller turns into the null bitmap or NULL. GetWholeMaskImage also clears faint
 * pixels, and the background helpers cut a rectangle out of a bitmap by blitting.
 */
#include "window/base/image_util.h"

#include <memory>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>

#include "core/app_util.h"

namespace {
// Decodes one archive entry; an invalid image when it is missing or bad.
wxImage LoadEntry(const wxString& name, long type) {
  const wxString archive = AppUtil::getInstallDirectory() + "/Themes/default.zip";
  // The member is named after "#zip:" in a file URL, e.g. name "a.png" reads
  // ".../Themes/default.zip#zip:a.png".
  const wxString location =
      wxFileSystem::FileNameToURL(wxFileName(archive)) + "#zip:" + name;
  wxFileSystem file_system;
  std::unique_ptr<wxFSFile> file(file_system.OpenFile(location, wxFS_READ));
  wxImage image;
  if (!file || !file->GetStream()) return image;
  image.LoadFile(*file->GetStream(), static_cast<wxBitmapType>(type), -1);
  return image;
}
}  // namespace

wxBitmap ImageUtil::GetBitmapResource(const wxString& name, long type) {
  const wxImage image = LoadEntry(name, type);
  if (!image.IsOk()) return wxNullBitmap;
  wxBitmap bitmap(image);
  // Converting a valid image can still fail; the caller then gets the null bitmap.
  return bitmap.IsOk() ? bitmap : wxNullBitmap;
}

wxBitmap* ImageUtil::GetBitmapResourceP(const wxString& name, long type) {
  const wxImage image = LoadEntry(name, type);
  if (!image.IsOk()) return NULL;
  // The caller owns the bitmap; it is deleted here when conversion fails, so no invalid bitmap is
  // handed out.
  wxBitmap* bitmap = new wxBitmap(image);
  if (!bitmap->IsOk()) {
    delete bitmap;
    return NULL;
  }
  return bitmap;
}

wxBitmap* ImageUtil::GetWholeMaskImage(const wxString& name, int threshold,
                                       long type) {
  wxImage image = LoadEntry(name, type);
  if (!image.IsOk()) return NULL;
  // Without an alpha channel the image is returned as decoded.
  if (image.HasAlpha()) {
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned char alpha = image.GetAlpha(x, y);
        // Alpha strictly between 0 and threshold becomes fully transparent: with threshold 128,
        // alpha 100 is cleared while 128 and 255 stay.
        if (alpha > 0 && alpha < threshold) {
          image.SetRGB(x, y, image.GetMaskRed(), image.GetMaskGreen(),
                       image.GetMaskBlue());
          image.SetAlpha(x, y, 0);
        }
      }
    }
  }
  // The caller owns this bitmap; unlike GetBitmapResourceP it is not checked after conversion.
  return new wxBitmap(image);
}

wxBitmap ImageUtil::GetBackgroundImageFromPosition(wxBitmap& source, int x,
                                                   int y, int width,
                                                   int height) {
  wxBitmap result(width, height);
  wxMemoryDC target(result);
  wxMemoryDC from(source);
  target.Blit(0, 0, width, height, &from, x, y, wxCOPY, true);
  // Both bitmaps are deselected before return so neither stays held by a memory DC.
  target.SelectObject(wxNullBitmap);
  from.SelectObject(wxNullBitmap);
  return result;
}

wxBitmap* ImageUtil::GetBackgroundImageFromPositionP(wxBitmap& source, int x,
                                                     int y, int width,
                                                     int height) {
  // The caller owns the copy.
  return new wxBitmap(
      GetBackgroundImageFromPosition(source, x, y, width, height));
}
