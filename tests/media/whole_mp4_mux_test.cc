// The program's GStreamer plugin: vornmp4mux writes a whole, plain MP4 with its true
// length into a sink that cannot seek, as the web view's recorder gives it.

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::string;

uint32_t bigEndian(const Bytes& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
  return v;
}

// Runs `launch` (ending in an appsink named "out") to its end; the bytes it gave.
Bytes run(const std::string& launch) {
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(launch.c_str(), &error);
  EXPECT_TRUE(pipeline) << (error ? error->message : "");
  if (!pipeline) return {};
  GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
  Bytes bytes;
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  while (GstSample* sample = [&] {
    GstSample* s = nullptr;
    g_signal_emit_by_name(out, "pull-sample", &s);
    return s;
  }()) {
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      bytes.append(reinterpret_cast<const char*>(map.data), map.size);
      gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
  }
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(out);
  gst_object_unref(pipeline);
  return bytes;
}

class WholeMp4Mux : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    g_setenv("GST_PLUGIN_PATH", VORN_TEST_PLUGIN_DIR, TRUE);
    gst_init(nullptr, nullptr);
  }
};

TEST_F(WholeMp4Mux, WritesAPlainMp4WithItsTrueLengthIntoASinkThatCannotSeek) {
  Bytes file =
      run("videotestsrc num-buffers=60 ! video/x-raw,width=320,height=180,framerate=30/1 ! x264enc ! vornmp4mux ! "
          "appsink name=out sync=false");
  ASSERT_GT(file.size(), 100u);
  EXPECT_EQ(file.compare(4, 4, "ftyp"), 0) << "the file does not start with its type";
  EXPECT_EQ(file.find("moof"), Bytes::npos) << "a fragmented file";
  auto samples = file.find("stsz");
  ASSERT_NE(samples, Bytes::npos) << "no sample table";
  EXPECT_EQ(bigEndian(file, samples + 12), 60u);
  // mvhd (version 0): time scale, then the duration in its units.
  auto header = file.find("mvhd");
  ASSERT_NE(header, Bytes::npos);
  double seconds = double(bigEndian(file, header + 20)) / bigEndian(file, header + 16);
  EXPECT_NEAR(seconds, 2.0, 0.05);
  // The mdat box's size was written back: it ends where the next box starts.
  auto data = file.find("mdat");
  ASSERT_NE(data, Bytes::npos);
  size_t end = data - 4 + bigEndian(file, data - 4);
  ASSERT_LT(end + 8, file.size());
  EXPECT_EQ(file.compare(end + 4, 4, "moov"), 0) << "the mdat box's size was never written back";
}

TEST_F(WholeMp4Mux, AutoVideoFlipPassesVideoThrough) {
  Bytes file =
      run("videotestsrc num-buffers=30 ! video/x-raw,width=320,height=180,framerate=30/1 ! autovideoflip ! x264enc ! "
          "vornmp4mux ! appsink name=out sync=false");
  auto samples = file.find("stsz");
  ASSERT_NE(samples, Bytes::npos) << "no video came through autovideoflip";
  EXPECT_GE(bigEndian(file, samples + 12), 1u);
}

}  // namespace
