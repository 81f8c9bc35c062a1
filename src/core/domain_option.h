#ifndef TREVANTO_CORE_DOMAIN_OPTION_H_
#define TREVANTO_CORE_DOMAIN_OPTION_H_

#include <stddef.h>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

// The web links of the URL file ("option.cfg" in the install directory):
// the child nodes of the root element's first child, read by position.
// Built on the stack for one use, so the file is read afresh every time.
// It also runs the update check.
//
// GUI thread only: the update check blocks the calling thread on its fetch
// (bounded by the update time-out) and queues its answer, a
// wxEVT_CHECK_FOR_UPDATE command event, to the handler the caller names.
class DomainOption {
 public:
  DomainOption();
  explicit DomainOption(const wxString& path);
  virtual ~DomainOption();

  // Stores the path and reads the links from it.
  void SetFilePath(const wxString& path);
  // True when the file is a regular file of at most kMaxUrlFileBytes that
  // nests no deeper than kMaxUrlFileDepth, loads as XML and has a root
  // element. Never waits on the file (a named pipe is refused unopened).
  bool CheckIntegrity();
  // Reads the links; true only when all six positions were present. Links of
  // missing positions keep their values.
  bool init();

  // Runs the update check with update_url_ and returns once the answer is
  // queued to `target`: the newest version found, or "" when the check
  // failed. A NULL target drops the answer.
  void StartCheckVersionNoForUpdate(wxEvtHandler* target);

  // The most the whole fetch of the update document may take (name lookup,
  // connect, request and answer), so a dead network does not hold the
  // window for minutes. Tests shorten it.
  static void SetUpdateTimeout(long milliseconds);
  static long GetUpdateTimeout();
  static constexpr long kDefaultUpdateTimeoutMs = 10000;
  // Update documents are outside input: a larger or more deeply nested one
  // is refused as unreadable.
  static constexpr size_t kMaxUpdateDocumentBytes = 1024 * 1024;
  static constexpr int kMaxUpdateDocumentDepth = 64;
  // The link file is outside input too: six addresses (the sample holds
  // under 1 KiB), so a file larger than this or nested deeper is no link
  // file, and parsing it could hold the window for minutes.
  static constexpr size_t kMaxUrlFileBytes = 64 * 1024;
  static constexpr int kMaxUrlFileDepth = 16;
  // The longest version text taken from an update document.
  static constexpr size_t kMaxVersionLength = 32;

  wxString file_path_;
  wxXmlDocument document_;
  wxString help_url_;      // position 1
  wxString purchase_url_;  // position 2
  wxString support_url_;   // position 3
  wxString update_url_;    // position 5, then "-update.xml"
  wxString download_url_;  // position 6
};

#endif  // TREVANTO_CORE_DOMAIN_OPTION_H_
