#pragma once

#include <gst/gst.h>

namespace vorn::media {

/**
 * "autovideoflip": turns video by its orientation, as videoflip with
 * video-direction=auto does. WebKitGTK's video encoder puts one before the
 * encoder; GStreamer only has it from 1.24. Can go when the oldest supported
 * system ships GStreamer 1.24.
 */
GType autoVideoFlipType();

}  // namespace vorn::media
