#include "core/tq_app_path.h"

#include <glib.h>
#include <glib/gstdio.h>

#include "core/app_util.h"
#include "core/product_info.h"

namespace {
wxString url_file_override;

// Appends "/" + name to `base` and creates that folder when it is missing;
// failures are not reported, the path is returned anyway. GLib with the
// UTF-8 form, because wxMkdir logs a failed creation (a message box in the
// GUI), and file names are UTF-8 under every locale here.
wxString EnsureChild(const wxString& base, const wxString& name) {
  const wxString path = base + "/" + name;
  const wxScopedCharBuffer utf8 = path.utf8_str();
  if (!g_file_test(utf8.data(), G_FILE_TEST_IS_DIR)) g_mkdir(utf8.data(), 0777);
  return path;
}
}  // namespace

wxString TQAppPath::GetCorporation() { return ProductInfo::GetCorporation(); }

wxString TQAppPath::GetProductAlias() { return ProductInfo::GetTitle(); }

wxString TQAppPath::GetWholeProductAlias() { return GetProductAlias(); }

wxString TQAppPath::GetDataDir() {
  return EnsureChild(EnsureChild(AppUtil::GetDocumentsDir(), GetCorporation()),
                     GetProductAlias());
}

wxString TQAppPath::GetTemporaryDir() {
  return EnsureChild(
      EnsureChild(AppUtil::GetDocumentsDir(), GetCorporation() + " files"),
      GetProductAlias());
}

wxString TQAppPath::GetOptionsFolderName() { return "options"; }

wxString TQAppPath::GetOptionsFilePath() {
  return EnsureChild(GetTemporaryDir(), GetOptionsFolderName()) + "/options.xml";
}

wxString TQAppPath::GetExecutionDir() { return AppUtil::getAppRunDirectory(); }

wxString TQAppPath::GetAppDir() { return AppUtil::ParentOf(GetExecutionDir()); }

wxString TQAppPath::WinGetThemesDir() { return GetAppDir() + "/Themes"; }

wxString TQAppPath::GetThemesDir() { return WinGetThemesDir(); }

wxString TQAppPath::WinGetUrlFilePath() { return GetAppDir() + "/option.cfg"; }

wxString TQAppPath::GetUrlFilePath() {
  return url_file_override.empty() ? WinGetUrlFilePath() : url_file_override;
}

void TQAppPath::OverrideUrlFilePath(const wxString& path) { url_file_override = path; }

wxString TQAppPath::MacGetThemesDir() { return GetExecutionDir() + "/Themes"; }

wxString TQAppPath::MacGetUrlFilePath() {
  return GetExecutionDir() + "/option.cfg";
}
