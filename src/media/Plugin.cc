// The program's own GStreamer elements, loaded by the web processes.
#include <gst/gst.h>

#include "media/AutoVideoFlip.h"
#include "media/WholeMp4Mux.h"

namespace {

gboolean registerElements(GstPlugin* plugin) {
  // GStreamer has its own autovideoflip from 1.24 on.
  guint major = 0, minor = 0, micro = 0, nano = 0;
  gst_version(&major, &minor, &micro, &nano);
  bool flip = (major == 1 && minor >= 24) || major > 1 ||
              gst_element_register(plugin, "autovideoflip", GST_RANK_NONE, vorn::media::autoVideoFlipType());
  return flip && gst_element_register(plugin, "vornwholefile", GST_RANK_NONE, vorn::media::wholeFileType()) &&
         gst_element_register(plugin, "vornmp4mux", GST_RANK_PRIMARY + 1, vorn::media::wholeMp4MuxType());
}

}  // namespace

#define PACKAGE "vorn"
GST_PLUGIN_DEFINE(GST_VERSION_MAJOR, GST_VERSION_MINOR, vornmedia, "Vorn's media elements for recording",
                  registerElements, "1.0", "Proprietary", "vorn", "https://vorn.kelditch.com")
