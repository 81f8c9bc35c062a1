#include "core/domain_option.h"

#include <string>

#include "core/guarded_xml.h"
#include "core/update_check.h"
#include "platform/plist_guard/plist_guard.h"

DomainOption::DomainOption() {}

DomainOption::DomainOption(const wxString& path) { SetFilePath(path); }

DomainOption::~DomainOption() {}

void DomainOption::SetFilePath(const wxString& path) {
  file_path_ = path;
  init();
}

bool DomainOption::CheckIntegrity() {
  if (file_path_.empty()) return false;
  // Read as every outside file is: a regular file within the size limit,
  // never waited on, and not deeper than the nesting limit. Anything else
  // means no links, not an error box or a stuck window.
  std::string text;
  if (!plist_guard::ReadRegularFile(file_path_.utf8_str(), kMaxUrlFileBytes, &text))
    return false;
  return GuardedXml::Load(text, kMaxUrlFileDepth, &document_);
}

bool DomainOption::init() {
  if (!CheckIntegrity()) return false;
  wxXmlNode* first = document_.GetRoot()->GetChildren();
  wxXmlNode* node = first ? first->GetChildren() : NULL;

  wxString* const leading[] = {&help_url_, &purchase_url_, &support_url_};
  for (wxString* field : leading) {
    if (!node) return false;
    *field = node->GetNodeContent();
    node = node->GetNext();
  }
  if (!node) return false;  // position 4 is not used
  node = node->GetNext();
  if (!node) return false;
  update_url_ = node->GetNodeContent() + "-update.xml";
  node = node->GetNext();
  if (!node) return false;
  download_url_ = node->GetNodeContent();
  return true;
}

void DomainOption::StartCheckVersionNoForUpdate(wxEvtHandler* target) {
  DoGetVersionNoForUpdate(&update_url_, target);
}

namespace {
long update_timeout_ms = DomainOption::kDefaultUpdateTimeoutMs;
}  // namespace

void DomainOption::SetUpdateTimeout(long milliseconds) {
  update_timeout_ms = milliseconds > 0 ? milliseconds : kDefaultUpdateTimeoutMs;
}

long DomainOption::GetUpdateTimeout() { return update_timeout_ms; }
