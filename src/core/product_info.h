#ifndef TREVANTO_CORE_PRODUCT_INFO_H_
#define TREVANTO_CORE_PRODUCT_INFO_H_

#include <wx/string.h>

// The product's identity texts and the version order of the update check.
// Any thread: constants only.
class ProductInfo {
 public:
  ProductInfo() = delete;

  static wxString GetVersion();
  static wxString GetCorporation();
  static wxString GetProductAlias();
  static wxString GetTitle();
  // Negative when `first` is older than `second`, 0 when equal, positive when
  // newer. Dotted numbers compare part by part as numbers (2.1.9 < 2.1.11),
  // a missing part counts as 0 (2.2 == 2.2.0).
  static int CompareVersion(const wxString& first, const wxString& second);
};

#endif  // TREVANTO_CORE_PRODUCT_INFO_H_
