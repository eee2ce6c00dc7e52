#pragma once

#include <gst/gst.h>

namespace vorn::media {

/**
 * "vornwholefile": keeps everything a muxer writes in memory, answers that it
 * can seek, applies the muxer's byte-position segments as seeks, and hands the
 * finished file on in one buffer at the end of the stream.
 */
GType wholeFileType();

/**
 * "vornmp4mux": mp4mux into vornwholefile, ranked above mp4mux. WebKitGTK's
 * recorder writes into a sink that cannot seek; mp4mux then falls back to
 * fragments whose file states a wrong length (about a second) and loses the
 * last fragment on stop. With a sink that can seek, it writes a plain MP4 with
 * its true length. Can go when the system ships isofmp4mux (GStreamer's Rust
 * plugins), which WebKitGTK prefers.
 */
GType wholeMp4MuxType();

}  // namespace vorn::media
