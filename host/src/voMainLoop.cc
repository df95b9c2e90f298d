/*
 * Runs a GLib main loop for as long as a shell shows the document it had at the start. A
 * low-priority timer compares the current document with the original one, and loops are stacked so
 * that runs can nest.
 */
#include "host/voMainLoop.h"

#include <glib.h>

#include <vector>

#include "host/voHost.h"
#include "host/voIAppShellService.h"
#include "host/voIDOMDocument.h"
#include "host/voIWeakReference.h"

namespace {

// Innermost run last; VO_QuitMainLoop ends that one only.
std::vector<GMainLoop*> gLoops;

// Weak references, so that watching does not keep the shell or its document alive.
struct WatchData {
  voCOMPtr<voIWeakReference> shell;
  voCOMPtr<voIWeakReference> document;
  GMainLoop* loop;
};

// Checked between dispatches: a run ends with its document.
gboolean WatchDocument(gpointer data) {
  auto* w = static_cast<WatchData*>(data);
  auto shell = VO_QueryReferent<voIDocShell>(w->shell);
  voCOMPtr<voIDOMDocument> doc;
  if (shell) shell->GetDocument(doc.OutParam());
  auto original = VO_QueryReferent<voIDOMDocument>(w->document);
  if (!shell || !original || !VO_SameObject(doc.get(), original.get())) {
    g_main_loop_quit(w->loop);
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

voresult VO_RunDocument(voIDocShell* shell) {
  if (!shell) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voIDOMDocument> doc;
  shell->GetDocument(doc.OutParam());
  if (!doc) return VO_ERROR_NOT_INITIALIZED;
  auto app = VO_GetService<voIAppShellService>(VO_APPSHELLSERVICE_CONTRACTID);
  bool quit = false;
  // A quit requested before the run began counts as a finished run.
  if (app && VO_SUCCEEDED(app->GetQuitRequested(&quit)) && quit) return VO_OK;

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  gLoops.push_back(loop);
  auto* watch = new WatchData{VO_GetWeakReference(shell), VO_GetWeakReference(doc.get()), loop};
  // Gives up the strong reference, which would otherwise hold the document for the whole run.
  doc = nullptr;
  // Polls every 50 ms; GLib calls the deleter when the source is destroyed.
  guint source = g_timeout_add_full(
      G_PRIORITY_LOW, 50, WatchDocument, watch, [](gpointer d) { delete static_cast<WatchData*>(d); });
  if (app) app->SetQuitHandler([] { VO_QuitMainLoop(); });
  g_main_loop_run(loop);
  if (app) app->SetQuitHandler(nullptr);
  g_source_remove(source);
  gLoops.pop_back();
  g_main_loop_unref(loop);
  return VO_OK;
}

void VO_QuitMainLoop() {
  if (!gLoops.empty()) g_main_loop_quit(gLoops.back());
}

bool VO_RunPendingEvents() {
  bool any = false;
  while (g_main_context_iteration(nullptr, FALSE)) any = true;
  return any;
}
