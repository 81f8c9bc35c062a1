#ifndef TREVANTO_CORE_DEVICE_EXPORT_CATALOG_INFO_H_
#define TREVANTO_CORE_DEVICE_EXPORT_CATALOG_INFO_H_

#include <wx/dynarray.h>
#include <wx/string.h>

// One item of an export request.
class ExportItemInfo {
 public:
  ExportItemInfo() = default;
  virtual ~ExportItemInfo() = default;

  wxString path_;        // device path of the file, or of a book's directory
  wxString group_name_;  // book catalog or playlist; becomes a sub-folder
  wxString title_;       // base of the exported file name
};

WX_DEFINE_ARRAY_PTR(ExportItemInfo*, ExportItemList);

// One export request. Owned by the export thread once it starts.
// Built on the GUI thread, with its items; once handed to the export thread
// only that thread touches it, and deletes it.
class ExportCatalogInfo {
 public:
  ExportCatalogInfo() = default;
  virtual ~ExportCatalogInfo();
  ExportCatalogInfo(const ExportCatalogInfo&) = delete;
  ExportCatalogInfo& operator=(const ExportCatalogInfo&) = delete;

  int catalog_id_ = 0;
  wxString export_folder_;
  ExportItemList items_;
};

#endif  // TREVANTO_CORE_DEVICE_EXPORT_CATALOG_INFO_H_
