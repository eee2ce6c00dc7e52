/*
 * Decides from the environment and the device folder whether WebKit should paint on the CPU, and
 * passes the decision on through an environment variable.
 */
#include "shell/host/LayerPainting.h"

#include <glib.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace vorn::shell {
namespace {

constexpr const char* cpuPaintingVariable = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

bool truthy(const char* value) {
  if (!value) return false;
  std::string_view v(value);
  return !v.empty() && v != "0" && v != "false";
}

}  // namespace

bool paintsOnCpu(const PaintingMachine& machine) {
  // A set variable ends the decision, whatever its value: "0" means GPU painting even without a
  // render node.
  if (machine.chosen) return truthy(machine.chosen);
  return truthy(machine.forcedSoftware) || !machine.renderNode;
}

bool hasRenderNode(const std::string& devices) {
  std::error_code error;
  std::filesystem::directory_iterator it(devices, error);
  // A folder that cannot be opened counts as having no render node.
  if (error) return false;
  for (const auto& entry : it) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

void chooseLayerPainting() {
  PaintingMachine machine{g_getenv("LIBGL_ALWAYS_SOFTWARE"), g_getenv(cpuPaintingVariable), hasRenderNode("/dev/dri")};
  if (machine.chosen || !paintsOnCpu(machine)) return;
  g_setenv(cpuPaintingVariable, "1", FALSE);
}

}  // namespace vorn::shell
