#pragma once

#include <string>

namespace vorn::shell {

/** What decides where the web view paints its layers. */
struct PaintingMachine {
  /** LIBGL_ALWAYS_SOFTWARE, or null when unset. */
  const char* forcedSoftware = nullptr;
  /** WEBKIT_SKIA_ENABLE_CPU_RENDERING, or null when unset: the user's own choice wins. */
  const char* chosen = nullptr;
  /** Whether the machine has a GPU render node (/dev/dri/renderD*). */
  bool renderNode = false;
};

/**
 * Whether the web view should paint its layers on the CPU: with no GPU, its
 * GPU painting runs on a software rasteriser and is slower than painting on
 * the CPU (about a second and a half more to the first picture).
 */
bool paintsOnCpu(const PaintingMachine& machine);

/** Whether a directory of devices holds a GPU render node. */
bool hasRenderNode(const std::string& devices);

/** Sets WEBKIT_SKIA_ENABLE_CPU_RENDERING for the web processes when paintsOnCpu holds; before the first web view. */
void chooseLayerPainting();

}  // namespace vorn::shell
