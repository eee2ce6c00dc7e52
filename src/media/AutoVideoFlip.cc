#include "media/AutoVideoFlip.h"

#include <gst/video/video.h>

GST_DEBUG_CATEGORY_STATIC(autoVideoFlipDebug);
#define GST_CAT_DEFAULT autoVideoFlipDebug

namespace vorn::media {
namespace {

struct AutoVideoFlip {
  GstBin parent;
  GstElement* flip;
  GstElement* rate;
  GstClockTime firstCame;  // monotonic time of the first frame, ns
  GstClockTime firstPts;   // its stamp
};

struct AutoVideoFlipClass {
  GstBinClass parent;
};

enum { propDirection = 1 };

GstStaticPadTemplate sinkTemplate =
    GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS("video/x-raw(ANY)"));
GstStaticPadTemplate srcTemplate =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS("video/x-raw(ANY)"));

void setProperty(GObject* object, guint id, const GValue* value, GParamSpec* spec) {
  auto* self = reinterpret_cast<AutoVideoFlip*>(object);
  if (id == propDirection && self->flip)
    g_object_set_property(G_OBJECT(self->flip), "video-direction", value);
  else if (id != propDirection)
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
}

void getProperty(GObject* object, guint id, GValue* value, GParamSpec* spec) {
  auto* self = reinterpret_cast<AutoVideoFlip*>(object);
  if (id == propDirection && self->flip)
    g_object_get_property(G_OBJECT(self->flip), "video-direction", value);
  else if (id != propDirection)
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
}

void ghost(GstElement* bin, GstElement* inner, const char* name, GstStaticPadTemplate* tmpl) {
  GstPad* target = gst_element_get_static_pad(inner, name);
  GstPadTemplate* padTemplate = gst_static_pad_template_get(tmpl);
  gst_element_add_pad(bin, gst_ghost_pad_new_from_template(name, target, padTemplate));
  gst_object_unref(padTemplate);
  gst_object_unref(target);
}

// WebKitGTK 2.50 stamps a canvas stream's frames by their count at the stream's
// nominal rate, so a page that draws slower gives a video that is too short and
// plays too fast. The frames are stamped again with the time they came, and
// videorate evens them out at the nominal rate.
GstPadProbeReturn stampArrival(GstPad*, GstPadProbeInfo* info, gpointer data) {
  auto* self = static_cast<AutoVideoFlip*>(data);
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  GstClockTime now = GstClockTime(g_get_monotonic_time()) * GST_USECOND;
  if (!GST_CLOCK_TIME_IS_VALID(self->firstCame)) {
    if (!GST_BUFFER_PTS_IS_VALID(buffer)) return GST_PAD_PROBE_OK;
    self->firstCame = now;
    self->firstPts = GST_BUFFER_PTS(buffer);
    GST_INFO_OBJECT(self, "first frame");
    return GST_PAD_PROBE_OK;
  }
  buffer = gst_buffer_make_writable(buffer);
  GST_BUFFER_PTS(buffer) = self->firstPts + (now - self->firstCame);
  GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
  GST_BUFFER_DURATION(buffer) = GST_CLOCK_TIME_NONE;
  GST_PAD_PROBE_INFO_DATA(info) = buffer;
  return GST_PAD_PROBE_OK;
}

// WebKitGTK 2.50's recorder flushes its pipeline before it ends the stream, which
// would throw away the frames the encoder still holds. The flush's start is kept from
// the encoder, and before its stop the encoder is drained, so those frames reach the
// muxer, which ends the file at the flush.
GstPadProbeReturn keepEncodedFrames(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
  GstEventType type = GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info));
  if (type == GST_EVENT_FLUSH_START) return GST_PAD_PROBE_DROP;
  if (type == GST_EVENT_FLUSH_STOP) {
    GstQuery* drain = gst_query_new_drain();
    gboolean drained = gst_pad_query(pad, drain);
    gst_query_unref(drain);
    GST_INFO_OBJECT(data, "flushed: encoder drained %s", drained ? "yes" : "no");
  }
  if (type == GST_EVENT_STREAM_START) static_cast<AutoVideoFlip*>(data)->firstCame = GST_CLOCK_TIME_NONE;
  return GST_PAD_PROBE_OK;
}

// WebKitGTK 2.50's recorder flushes its pipeline before it ends the stream. x264enc
// then encodes, and throws away, every frame its look-ahead holds and starts again,
// which on a busy machine takes longer than the recorder waits for the end: the
// recording comes out short or empty. The x264enc WebKitGTK puts beside this
// element is told to encode without look-ahead, and at a preset fast enough for a
// software renderer's 1440p frames (at its default preset a 6 s recording there kept
// under 2.5 s of video; at superfast about 5 s).
void encodeWithoutDelay(GstElement* self) {
  GstObject* parent = gst_object_get_parent(GST_OBJECT(self));
  if (!parent) return;
  if (GST_IS_BIN(parent)) {
    GstIterator* it = gst_bin_iterate_elements(GST_BIN(parent));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
      auto* element = GST_ELEMENT(g_value_get_object(&item));
      GstElementFactory* factory = gst_element_get_factory(element);
      if (factory && g_strcmp0(GST_OBJECT_NAME(factory), "x264enc") == 0) {
        gst_util_set_object_arg(G_OBJECT(element), "tune", "zerolatency");
        gst_util_set_object_arg(G_OBJECT(element), "speed-preset", "superfast");
        GST_INFO_OBJECT(self, "%s encodes without look-ahead", GST_OBJECT_NAME(element));
      }
      g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
  }
  gst_object_unref(parent);
}

gpointer parentClass = nullptr;

GstStateChangeReturn changeState(GstElement* element, GstStateChange transition) {
  if (transition == GST_STATE_CHANGE_NULL_TO_READY) encodeWithoutDelay(element);
  return GST_ELEMENT_CLASS(parentClass)->change_state(element, transition);
}

void classInit(gpointer klass, gpointer) {
  GST_DEBUG_CATEGORY_INIT(autoVideoFlipDebug, "vornautovideoflip", 0, "Vorn's automatic video flip");
  parentClass = g_type_class_peek_parent(klass);
  GST_ELEMENT_CLASS(klass)->change_state = changeState;
  auto* objectClass = G_OBJECT_CLASS(klass);
  objectClass->set_property = setProperty;
  objectClass->get_property = getProperty;
  g_object_class_install_property(objectClass, propDirection,
                                  g_param_spec_enum("video-direction", "Video direction", "How to turn the video",
                                                    GST_TYPE_VIDEO_ORIENTATION_METHOD, GST_VIDEO_ORIENTATION_AUTO,
                                                    GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
  auto* elementClass = GST_ELEMENT_CLASS(klass);
  gst_element_class_add_static_pad_template(elementClass, &sinkTemplate);
  gst_element_class_add_static_pad_template(elementClass, &srcTemplate);
  gst_element_class_set_static_metadata(elementClass, "Automatic video flip", "Filter/Converter/Video",
                                        "Turns video by its orientation tags", "Vorn");
}

void instanceInit(GTypeInstance* instance, gpointer) {
  auto* self = reinterpret_cast<AutoVideoFlip*>(instance);
  self->firstCame = GST_CLOCK_TIME_NONE;
  self->firstPts = 0;
  self->rate = nullptr;
  self->flip = gst_element_factory_make("videoflip", nullptr);
  if (!self->flip) return;  // the element then has no pads and fails to link, as a missing one would
  g_object_set(self->flip, "video-direction", GST_VIDEO_ORIENTATION_AUTO, nullptr);
  gst_bin_add(GST_BIN(self), self->flip);
  GstElement* last = self->flip;
  self->rate = gst_element_factory_make("videorate", nullptr);
  if (self->rate) {
    gst_bin_add(GST_BIN(self), self->rate);
    gst_element_link(self->flip, self->rate);
    last = self->rate;
    GstPad* in = gst_element_get_static_pad(self->flip, "sink");
    gst_pad_add_probe(in, GST_PAD_PROBE_TYPE_BUFFER, stampArrival, self, nullptr);
    gst_pad_add_probe(in, GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                      keepEncodedFrames, self, nullptr);
    g_object_set(self->rate, "skip-to-first", TRUE, nullptr);
    gst_object_unref(in);
  }
  ghost(GST_ELEMENT(self), self->flip, "sink", &sinkTemplate);
  ghost(GST_ELEMENT(self), last, "src", &srcTemplate);
}

}  // namespace

GType autoVideoFlipType() {
  static gsize type = 0;
  if (g_once_init_enter(&type)) {
    GType t = g_type_register_static_simple(GST_TYPE_BIN, "VornAutoVideoFlip", sizeof(AutoVideoFlipClass), classInit,
                                            sizeof(AutoVideoFlip), instanceInit, GTypeFlags(0));
    g_once_init_leave(&type, t);
  }
  return type;
}

}  // namespace vorn::media
