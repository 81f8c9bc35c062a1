#ifndef TREVANTO_CORE_DEVICE_EXPORT_NEWS_H_
#define TREVANTO_CORE_DEVICE_EXPORT_NEWS_H_

#include <wx/string.h>

// The running export's latest progress that no round trip has carried yet:
// the current file's text and the copy's progress step. An export thread
// that reports faster than the window paints sends one round trip per
// frame and keeps the reports in between here, the newest over the older;
// the window takes them once per frame, so that what it shows is never
// more than a frame behind, also while the thread goes quiet (a slow chunk,
// a book's copy) after a kept report. One export runs at a time.
//
// Any thread: one lock guards all of it. The export thread keeps and drops
// news; the GUI thread clears it before a run and takes it.
class ExportNews {
 public:
  ExportNews() = delete;

  // Before a run: nothing is kept.
  static void Clear();

  // Export thread: keeps the newest text or step...
  static void KeepText(const wxString& text);
  static void KeepStep(int step);
  // ...and forgets it once a round trip carries it.
  static void DropText();
  static void DropStep();

  // GUI thread: what was kept since the last take, and forgets it. Each
  // flag says whether its value is news; false when neither is.
  static bool Take(wxString* text, bool* has_text, int* step, bool* has_step);
};

#endif  // TREVANTO_CORE_DEVICE_EXPORT_NEWS_H_
