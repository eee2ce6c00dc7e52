/*
 * Hands tasks to GLib as one-shot idle sources and keeps their exceptions out of its C frames.
 */
#include "shell/glib/postToMain.h"

#include <glib.h>

#include <exception>

namespace vorn::shell {
namespace {

using Task = std::function<void()>;

gboolean runTask(gpointer p) {
  try {
    (*static_cast<Task*>(p))();
  } catch (const std::exception& e) {
    g_warning("a task on the main loop failed: %s", e.what());
  } catch (...) {
    g_warning("a task on the main loop failed");
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

void postToMain(std::function<void()> task) {
  // The source owns the heap copy: the destroy function frees it after the run, or without one if
  // the source is dropped.
  g_idle_add_full(G_PRIORITY_DEFAULT, &runTask, new Task(std::move(task)),
                  [](gpointer p) { delete static_cast<Task*>(p); });
}

bool onMainThread() { return g_main_context_is_owner(g_main_context_default()); }

}  // namespace vorn::shell
