/*
 * Gathers the file that a seeking writer produces in one growing byte array and pushes it
 * downstream as a single buffer when the stream ends. The bin puts mp4mux in front of that
 * gatherer: encoded streams enter through ghost pads, and mp4mux's output reaches writeBuffer as
 * bytes and sinkEvent as position changes, which share the array and the write position. The end
 * of the stream leads to pushFile, and a flush at one of the bin's input pads is turned into such
 * an end.
 */
#include "media/WholeMp4Mux.h"

#include <cstring>

GST_DEBUG_CATEGORY_STATIC(wholeFileDebug);
#define GST_CAT_DEFAULT wholeFileDebug

namespace vorn::media {
namespace {

GstStaticPadTemplate fileSinkTemplate =
    GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
GstStaticPadTemplate fileSrcTemplate = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);

// GObject allocates this zeroed and runs no C++ constructor, so the fields must stay plain. The
// parent must stay first, since the casts rely on both starting at the same address.
struct WholeFile {
  GstElement parent;
  GstPad* sink;
  GstPad* src;
  GByteArray* bytes;  // the file as written so far; the streaming thread only
  guint64 position;   // where the next buffer is written, bytes
  guint64 lastSeek;   // the start of the last byte segment, bytes
  bool flushed;       // a flush came and no segment or buffer since
  bool segmentSent;
};

struct WholeFileClass {
  GstElementClass parent;
};

gpointer wholeFileParent = nullptr;

WholeFile* wholeFileOf(GstObject* parent) { return reinterpret_cast<WholeFile*>(parent); }

// The chain function owns the buffer, so each way out unrefs it. Writing happens at position, not
// at the end: with 100 bytes held, 8 bytes at position 40 replace 40 to 47 and the length stays
// 100, while 8 bytes at 96 grow it to 104.
GstFlowReturn writeBuffer(GstPad*, GstObject* parent, GstBuffer* buffer) {
  WholeFile* self = wholeFileOf(parent);
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    gst_buffer_unref(buffer);
    return GST_FLOW_ERROR;
  }
  self->flushed = false;
  guint64 end = self->position + map.size;
  // A GByteArray counts its length in a guint, so a larger end would be cut short by the cast
  // below.
  if (end > G_MAXUINT) {
    gst_buffer_unmap(buffer, &map);
    gst_buffer_unref(buffer);
    GST_ELEMENT_ERROR(self, RESOURCE, NO_SPACE_LEFT, ("The video is too large"), (nullptr));
    return GST_FLOW_ERROR;
  }
  if (end > self->bytes->len) g_byte_array_set_size(self->bytes, guint(end));
  std::memcpy(self->bytes->data + self->position, map.data, map.size);
  self->position = end;
  gst_buffer_unmap(buffer, &map);
  GST_LOG_OBJECT(self, "wrote %" G_GSIZE_FORMAT " bytes, now at %" G_GUINT64_FORMAT, map.size, end);
  gst_buffer_unref(buffer);
  return GST_FLOW_OK;
}

// A segment must precede the buffer, and one per stream is enough. A fresh byte segment starts at
// 0, which fits a file handed on whole.
bool sendSegment(WholeFile* self) {
  if (self->segmentSent) return true;
  self->segmentSent = true;
  GstSegment segment;
  gst_segment_init(&segment, GST_FORMAT_BYTES);
  return gst_pad_push_event(self->src, gst_event_new_segment(&segment));
}

// Takes the array away from the element without a copy and leaves an empty one, so a second end of
// stream pushes no second file. With nothing written, only the segment goes out.
GstFlowReturn pushFile(WholeFile* self) {
  sendSegment(self);
  if (self->bytes->len == 0) return GST_FLOW_OK;
  guint size = self->bytes->len;
  GBytes* bytes = g_byte_array_free_to_bytes(self->bytes);
  self->bytes = g_byte_array_new();
  self->position = 0;
  GstBuffer* buffer = gst_buffer_new_wrapped_bytes(bytes);
  g_bytes_unref(bytes);
  GST_BUFFER_OFFSET(buffer) = 0;
  GST_BUFFER_OFFSET_END(buffer) = size;
  return gst_pad_push(self->src, buffer);
}

gboolean sinkEvent(GstPad* pad, GstObject* parent, GstEvent* event) {
  WholeFile* self = wholeFileOf(parent);
  switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_SEGMENT: {
      // A muxer moves where it writes with a byte segment.
      const GstSegment* segment = nullptr;
      gst_event_parse_segment(event, &segment);
      GST_DEBUG_OBJECT(self, "segment in %s from %" G_GUINT64_FORMAT, gst_format_get_name(segment->format),
                       segment->start);
      // After a flush the pad hands on its last segment again: that is no seek.
      bool replay = self->flushed && segment->start == self->lastSeek;
      self->flushed = false;
      // After a seek to 40 and 8 bytes written, position is 48. The same segment replayed after a
      // flush leaves it at 48; without the check the next write would overwrite from 40. A byte
      // segment with another start, or one that follows a buffer, does move it.
      if (segment->format == GST_FORMAT_BYTES && !replay) {
        self->position = segment->start;
        self->lastSeek = segment->start;
      }
      gst_event_unref(event);
      return TRUE;
    }
    case GST_EVENT_EOS:
      GST_DEBUG_OBJECT(self, "end of stream: %u bytes", self->bytes->len);
      // The file must go first, as pads refuse buffers after the end of the stream.
      pushFile(self);
      return gst_pad_push_event(self->src, event);
    case GST_EVENT_FLUSH_STOP:
      GST_DEBUG_OBJECT(self, "flushed");
      // A flush ends the stream's pending writes, never the file written so far.
      self->flushed = true;
      // The flush also clears the segment downstream, so the next push has to send it again.
      self->segmentSent = false;
      return gst_pad_event_default(pad, parent, event);
    default:
      return gst_pad_event_default(pad, parent, event);
  }
}

// Answers for the byte array rather than asking downstream, which may be unable to seek; -1 leaves
// the end open. Other queries take the default path.
gboolean sinkQuery(GstPad* pad, GstObject* parent, GstQuery* query) {
  if (GST_QUERY_TYPE(query) == GST_QUERY_SEEKING) {
    GstFormat format;
    gst_query_parse_seeking(query, &format, nullptr, nullptr, nullptr);
    if (format != GST_FORMAT_BYTES) return FALSE;
    gst_query_set_seeking(query, GST_FORMAT_BYTES, TRUE, 0, -1);
    return TRUE;
  }
  return gst_pad_query_default(pad, parent, query);
}

GstStateChangeReturn changeFileState(GstElement* element, GstStateChange transition) {
  WholeFile* self = reinterpret_cast<WholeFile*>(element);
  // Reset before chaining up, because the parent activates the pads and data may then arrive.
  if (transition == GST_STATE_CHANGE_READY_TO_PAUSED) {
    g_byte_array_set_size(self->bytes, 0);
    self->position = 0;
    self->lastSeek = 0;
    self->flushed = false;
    self->segmentSent = false;
  }
  return GST_ELEMENT_CLASS(wholeFileParent)->change_state(element, transition);
}

void finalizeFile(GObject* object) {
  g_byte_array_unref(reinterpret_cast<WholeFile*>(object)->bytes);
  G_OBJECT_CLASS(wholeFileParent)->finalize(object);
}

void wholeFileClassInit(gpointer klass, gpointer) {
  wholeFileParent = g_type_class_peek_parent(klass);
  GST_DEBUG_CATEGORY_INIT(wholeFileDebug, "vornwholefile", 0, "Vorn's whole-file gatherer");
  G_OBJECT_CLASS(klass)->finalize = finalizeFile;
  auto* elementClass = GST_ELEMENT_CLASS(klass);
  elementClass->change_state = changeFileState;
  gst_element_class_add_static_pad_template(elementClass, &fileSinkTemplate);
  gst_element_class_add_static_pad_template(elementClass, &fileSrcTemplate);
  gst_element_class_set_static_metadata(elementClass, "Whole file", "Generic",
                                        "Gathers a seeking writer's file and passes it on whole at the end", "Vorn");
}

void wholeFileInit(GTypeInstance* instance, gpointer) {
  auto* self = reinterpret_cast<WholeFile*>(instance);
  self->bytes = g_byte_array_new();
  self->position = 0;
  self->lastSeek = 0;
  self->flushed = false;
  self->segmentSent = false;
  self->sink = gst_pad_new_from_static_template(&fileSinkTemplate, "sink");
  gst_pad_set_chain_function(self->sink, writeBuffer);
  gst_pad_set_event_function(self->sink, sinkEvent);
  gst_pad_set_query_function(self->sink, sinkQuery);
  // Caps queries pass through to the other side, so the muxer and the next element negotiate as if
  // linked directly.
  GST_PAD_SET_PROXY_CAPS(self->sink);
  gst_element_add_pad(GST_ELEMENT(self), self->sink);
  self->src = gst_pad_new_from_static_template(&fileSrcTemplate, "src");
  GST_PAD_SET_PROXY_CAPS(self->src);
  gst_element_add_pad(GST_ELEMENT(self), self->src);
}

// The muxer bin.

GstStaticPadTemplate videoTemplate = GST_STATIC_PAD_TEMPLATE(
    "video_%u", GST_PAD_SINK, GST_PAD_REQUEST,
    GST_STATIC_CAPS("video/x-h264, stream-format=(string)avc, alignment=(string)au; "
                    "video/x-h265, stream-format=(string)hvc1, alignment=(string)au; "
                    "video/x-vp9; video/x-av1, stream-format=(string)obu-stream, alignment=(string)tu"));
GstStaticPadTemplate audioTemplate =
    GST_STATIC_PAD_TEMPLATE("audio_%u", GST_PAD_SINK, GST_PAD_REQUEST,
                            GST_STATIC_CAPS("audio/mpeg, mpegversion=(int)4, stream-format=(string)raw; audio/x-opus"));
GstStaticPadTemplate muxSrcTemplate = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS,
                                                              GST_STATIC_CAPS("video/quicktime, variant=(string)iso"));

struct WholeMp4Mux {
  GstBin parent;
  // Owned by the bin; null when mp4mux could not be made, and then the bin has no pads.
  GstElement* mux;
};

struct WholeMp4MuxClass {
  GstBinClass parent;
};

// WebKitGTK 2.50's recorder flushes its pipeline and then sends the end of the stream,
// which at times is lost in the flush or comes after the recorder stopped waiting for
// it: the whole file would then never be handed on. The flush ends the file instead.
GstPadProbeReturn endAtFlush(GstPad* pad, GstPadProbeInfo* info, gpointer) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  // Dropped so that the flush does not reach the muxer, which would discard its pending data.
  if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_START) return GST_PAD_PROBE_DROP;
  if (GST_EVENT_TYPE(event) != GST_EVENT_FLUSH_STOP) return GST_PAD_PROBE_OK;
  GstPad* inner = gst_ghost_pad_get_target(GST_GHOST_PAD(pad));
  if (inner) {
    GST_DEBUG_OBJECT(pad, "flushed: ending the file");
    // Sent to the muxer's own pad, so it does not pass this probe. Each input pad ends only its
    // own stream; the muxer finishes once all its inputs have ended.
    gst_pad_send_event(inner, gst_event_new_eos());
    gst_object_unref(inner);
  }
  return GST_PAD_PROBE_DROP;
}

// Requests a pad from mp4mux and shows it through a ghost pad of the same name, such as video_0.
// The requested name and caps are ignored.
GstPad* requestPad(GstElement* element, GstPadTemplate* padTemplate, const gchar*, const GstCaps*) {
  auto* self = reinterpret_cast<WholeMp4Mux*>(element);
  if (!self->mux) return nullptr;
  GstPad* inner = gst_element_request_pad_simple(self->mux, GST_PAD_TEMPLATE_NAME_TEMPLATE(padTemplate));
  if (!inner) return nullptr;
  gchar* name = gst_pad_get_name(inner);
  GstPad* outer = gst_ghost_pad_new_from_template(name, inner, padTemplate);
  g_free(name);
  gst_object_unref(inner);
  gst_pad_set_active(outer, TRUE);
  // Flush events reach a probe only when asked for by their own flag; the downstream one does not
  // include them.
  gst_pad_add_probe(outer, GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_FLUSH | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                    endAtFlush, nullptr, nullptr);
  gst_element_add_pad(element, outer);
  return outer;
}

void releasePad(GstElement* element, GstPad* pad) {
  auto* self = reinterpret_cast<WholeMp4Mux*>(element);
  // Fetched first, since removing the ghost pad may free it along with its link to the target.
  GstPad* inner = gst_ghost_pad_get_target(GST_GHOST_PAD(pad));
  gst_element_remove_pad(element, pad);
  if (!inner) return;
  gst_element_release_request_pad(self->mux, inner);
  gst_object_unref(inner);
}

void muxClassInit(gpointer klass, gpointer) {
  auto* elementClass = GST_ELEMENT_CLASS(klass);
  elementClass->request_new_pad = requestPad;
  elementClass->release_pad = releasePad;
  gst_element_class_add_static_pad_template(elementClass, &videoTemplate);
  gst_element_class_add_static_pad_template(elementClass, &audioTemplate);
  gst_element_class_add_static_pad_template(elementClass, &muxSrcTemplate);
  gst_element_class_set_static_metadata(elementClass, "Whole MP4 muxer", "Codec/Muxer",
                                        "A plain MP4 with its true length, also into outputs that cannot seek", "Vorn");
}

void muxInit(GTypeInstance* instance, gpointer) {
  auto* self = reinterpret_cast<WholeMp4Mux*>(instance);
  self->mux = gst_element_factory_make("mp4mux", nullptr);
  GstElement* file = GST_ELEMENT(g_object_new(wholeFileType(), nullptr));
  if (!self->mux) {
    // The new element's reference is still floating; sinking it first makes the unref release the
    // element.
    gst_object_unref(gst_object_ref_sink(file));
    return;  // no pads: linking fails as with a missing muxer
  }
  gst_bin_add_many(GST_BIN(self), self->mux, file, nullptr);
  gst_element_link(self->mux, file);
  GstPad* target = gst_element_get_static_pad(file, "src");
  GstPadTemplate* padTemplate = gst_static_pad_template_get(&muxSrcTemplate);
  gst_element_add_pad(GST_ELEMENT(self), gst_ghost_pad_new_from_template("src", target, padTemplate));
  gst_object_unref(padTemplate);
  gst_object_unref(target);
}

// Registers a type on the first call and from then on returns the stored one. The type argument
// must point to static storage that starts at 0: g_once_init_enter lets one thread register while
// others wait for g_once_init_leave to publish the value.
GType registerOnce(gsize* type, GType parent, const char* name, guint classSize, GClassInitFunc classInit,
                   guint instanceSize, GInstanceInitFunc instanceInit) {
  if (g_once_init_enter(type)) {
    GType t =
        g_type_register_static_simple(parent, name, classSize, classInit, instanceSize, instanceInit, GTypeFlags(0));
    g_once_init_leave(type, t);
  }
  return *type;
}

}  // namespace

GType wholeFileType() {
  static gsize type = 0;
  return registerOnce(&type, GST_TYPE_ELEMENT, "VornWholeFile", sizeof(WholeFileClass), wholeFileClassInit,
                      sizeof(WholeFile), wholeFileInit);
}

GType wholeMp4MuxType() {
  static gsize type = 0;
  return registerOnce(&type, GST_TYPE_BIN, "VornWholeMp4Mux", sizeof(WholeMp4MuxClass), muxClassInit,
                      sizeof(WholeMp4Mux), muxInit);
}

}  // namespace vorn::media
