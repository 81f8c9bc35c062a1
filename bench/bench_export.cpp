/*
 * Builds export requests from a device music list and times one export run without a window.
 * TimeHeadlessExport empties the target folder and points the tool bar's handshakes at a local
 * BenchToolBar. It then sets the shared copy options and starts a DoExportDeviceFile thread with a
 * request from RequestFor, and runs an event loop. That loop lasts until OnThreadEvent sees
 * ID_EXPORT_COMPLETE and exits it. The resolver holds a reference to the local tool bar, so every
 * return path resets it first.
 */
#include "bench_export.h"

#include <stdlib.h>

#include <chrono>
#include <memory>

#include <wx/apptrait.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/thread.h>

#include "bench_work.h"
#include "core/device/do_export_device_file.h"
#include "core/device/export_catalog_info.h"
#include "core/handshake.h"
#include "core/option_data.h"
#include "core/thread_event_id.h"
#include "core/workers.h"

// The catalog id is fixed at 1. A list with no "item" array gives a request with no items. The
// request and each entry are allocated with new.
ExportCatalogInfo* RequestFor(plist_t music, const std::string& folder) {
  ExportCatalogInfo* info = new ExportCatalogInfo;
  info->catalog_id_ = 1;
  info->export_folder_ = wxString::FromUTF8(folder.c_str());
  plist_t items = plist_dict_get_item(music, "item");
  const uint32_t count = items ? plist_array_get_size(items) : 0;
  for (uint32_t i = 0; i < count; ++i) {
    plist_t item = plist_array_get_item(items, i);
    ExportItemInfo* entry = new ExportItemInfo;
    // The key's first letter picks the field: "path" fills path_, "title" fills title_. A missing
    // or unset key leaves an empty string.
    for (const char* key : {"path", "title"}) {
      char* value = NULL;
      if (plist_t node = plist_dict_get_item(item, key)) plist_get_string_val(node, &value);
      (key[0] == 'p' ? entry->path_ : entry->title_) = wxString::FromUTF8(value ? value : "");
      // plist_get_string_val hands back a malloc'd copy; when no node was found, value stays NULL
      // and free does nothing.
      free(value);
    }
    info->items_.Add(entry);
  }
  return info;
}

void BenchToolBar::OnThreadEvent(wxThreadEvent& event) {
  // Built for every event, whatever its id, so progress events are answered as well as the
  // completion.
  HandshakeReply reply(event);
  ++events;
  if (event.GetId() == ID_EXPORT_COMPLETE) {
    completed = true;
    // Ends whichever loop is active now, normally the one activated in TimeHeadlessExport. With
    // none active, only `completed` records the end.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->Exit();
  }
}

double TimeHeadlessExport(plist_t music, const std::string& folder, long* events,
                          std::chrono::milliseconds interval) {
  Shell("rm -rf '" + folder + "' && mkdir -p '" + folder + "'");
  // Both measurements start with no dirty pages left from the one before.
  Shell("sync");
  BenchToolBar tool_bar;
  Handshake::SetTargetResolver([&](Handshake::Target target) -> wxEvtHandler* {
    return target == Handshake::TARGET_TOOL_BAR ? &tool_bar : NULL;
  });
  OptionData::data_.copy_rule = COPY_RULE_REPLACE;
  OptionData::data_.apply_to_all_rule = COPY_RULE_ASK_ME;
  // Reset before the thread starts, so the run begins with no export stop set.
  Workers::ClearExportStop();

  // The timing includes creating and starting the thread.
  const auto start = std::chrono::steady_clock::now();
  DoExportDeviceFile* thread = new DoExportDeviceFile(RequestFor(music, folder));
  thread->SetProgressInterval(interval);
  // A thread that failed to create never ran, so it is deleted here and the resolver reset before
  // returning -1.
  if (thread->Create() != wxTHREAD_NO_ERROR) {
    delete thread;
    Handshake::SetTargetResolver(Handshake::TargetResolver());
    return -1;
  }
  thread->Run();
  // The application's own kind of loop: the console one, or GTK's.
  std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
  {
    wxEventLoopActivator activate(loop.get());
    loop->Run();
  }
  // Taken as soon as the loop ends at the completion event, before waiting for the workers, so
  // that wait is not counted.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Handshake::WaitForWorkers(60000);
  Handshake::SetTargetResolver(Handshake::TargetResolver());
  *events = tool_bar.events;
  // If the loop ended without the completion event, the run counts as failed even though it was
  // timed.
  return tool_bar.completed ? seconds : -1;
}
