// The real program under Xvfb playing through a private PulseAudio server: a
// painted river is heard on the null sink's monitor, and at volume 0 nothing is.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sqlite3.h>

#include "Closing.h"
#include "Pointer.h"
#include "Program.h"
#include "PulseServer.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto soundLimit = 30s;  // from pen-up until the birth figure reaches the sink, on a loaded machine
// 16-bit samples: a river's birth figure peaks far above this; the null sink's silence is 0.
constexpr int heardLevel = 300;
constexpr int silentLevel = 8;
constexpr size_t second = SinkRecorder::rateHz;

fs::path output(const std::string& name) { return fs::path(VORN_TEST_OUTPUT_DIR) / name; }

// The local-storage database WebKit keeps for the program's page, once it has written one.
fs::path localStorageOf(const fs::path& home) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home / ".local/share", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().parent_path().filename() == "localstorage" && it->path().extension() == ".localstorage")
      return it->path();
  }
  return {};
}

// Stores volume "0" and sound "off", as the volume setting writes them (WebKit keeps values as UTF-16).
bool storeVolumeZero(const fs::path& db) {
  sqlite3* handle = nullptr;
  bool ok = sqlite3_open(db.c_str(), &handle) == SQLITE_OK &&
            sqlite3_exec(handle,
                         "INSERT OR REPLACE INTO ItemTable (key, value) VALUES "
                         "('vorn.sound.volume', CAST(X'3000' AS BLOB)), ('vorn.sound', CAST(X'6F0066006600' AS BLOB));",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(handle);
  return ok;
}

// Builds GStreamer's plugin registry in `file` and points the program's media
// backend at it. A fresh home has none, and the web view then builds it while
// making its first audio context, for seconds on a busy machine, so that the
// press that should start the sound has long ended when the context can start.
bool prepareMediaRegistry(const fs::path& file) {
  setenv("GST_REGISTRY", file.c_str(), 1);
  return std::system("gst-inspect-1.0 >/dev/null 2>&1") == 0 && fs::exists(file);
}

class SoundWindow : public ::testing::Test {
 protected:
  // Starts the program on `home`, chooses River and paints one, noting the
  // recorder's sample count at the press in `pressedAt`; false (with a failure
  // recorded) when any step does not happen.
  bool startAndPaint(Program& vorn, const fs::path& home, const std::string& shots, std::optional<Window>& w,
                     const SinkRecorder& recorder, size_t& pressedAt) {
    w = framedWindow(x, vorn);
    if (!w) {
      ADD_FAILURE() << "no first frame or no window\n" << vorn.output();
      return false;
    }
    pointer.origin(*w);
    if (!islandShown(x, *w)) {
      ADD_FAILURE() << "the default world never showed\n" << vorn.output();
      return false;
    }
    x.screenshot(*w, output(shots + "-empty.png"));
    x.screenshot(*w, output(shots + "-empty-again.png"));
    double noise = bandChange(output(shots + "-empty.png"), output(shots + "-empty-again.png"));
    if (!pointer.chooseRiver(*w, trayLimit, startLimit)) {
      ADD_FAILURE() << "River could not be chosen from the palette\n" << vorn.output();
      return false;
    }
    pressedAt = recorder.samples();
    pointer.paintRiver(300);
    double painted = 0;
    if (!eventually(
            [&] {
              x.screenshot(*w, output(shots + "-river.png"));
              return (painted = bandChange(output(shots + "-empty.png"), output(shots + "-river.png"))) > noise + 0.025;
            },
            drawLimit)) {
      ADD_FAILURE() << "the drag left no river on " << home << " (band change " << painted << ", scenery alone "
                    << noise << ")\n"
                    << vorn.output();
      return false;
    }
    return true;
  }

  Display x;
  Pointer pointer;
};

TEST_F(SoundWindow, APaintedRiverIsHeardAndNothingAtVolumeZero) {
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  char dir[] = "/tmp/vorn-pulse-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  PulseServer pulse(dir);
  ASSERT_TRUE(pulse.ok()) << "pulseaudio did not start";
  SinkRecorder recorder(pulse, pulse.dir() / "sink.raw");
  ASSERT_TRUE(recorder.ok()) << "parec records nothing from the null sink";
  ASSERT_TRUE(prepareMediaRegistry(pulse.dir() / "gst-registry.bin")) << "gst-inspect-1.0 could not build a registry";
  fs::path home = freshHome("sound");

  {
    Program vorn(VORN_EXECUTABLE, home);
    size_t pressedAt = 0;
    std::optional<Window> w;
    ASSERT_TRUE(startAndPaint(vorn, home, "window-sound", w, recorder, pressedAt));
    size_t shown = recorder.samples();
    bool heard = eventually([&] { return recorder.peak(pressedAt) > heardLevel; }, soundLimit);
    std::printf("sound: heard %.2f s after the river showed, peak %d\n",
                static_cast<double>(recorder.samples() - shown) / second, recorder.peak(pressedAt));
    std::fflush(stdout);
    // The whole figure with its room's tail, for a listener.
    size_t tail = recorder.samples() + 3 * second;
    eventually([&] { return recorder.samples() >= tail; }, 20s);
    recorder.saveWav(output("window-sound-river.wav"));
    EXPECT_TRUE(heard) << "the river made no sound on the system's audio (peak " << recorder.peak(pressedAt) << ")\n"
                       << pulse.streams() << vorn.output();
    closeDiscarding(x, *w, pointer, vorn, 20s);
    ASSERT_TRUE(vorn.wait(20s).has_value()) << vorn.output();
  }

  fs::path db;
  ASSERT_TRUE(eventually([&] { return !(db = localStorageOf(home)).empty(); }, 10s)) << "the page stored no settings";
  ASSERT_TRUE(storeVolumeZero(db)) << "cannot write " << db;

  Program vorn(VORN_EXECUTABLE, home);
  size_t before = recorder.samples(), pressedAt = 0;
  std::optional<Window> w;
  ASSERT_TRUE(startAndPaint(vorn, home, "window-sound-muted", w, recorder, pressedAt));
  // Silence can only be watched for a while: four seconds of the sink's own clock after the river showed.
  size_t watched = recorder.samples() + 4 * second;
  ASSERT_TRUE(eventually([&] { return recorder.samples() >= watched; }, 60s)) << "the recording stopped";
  recorder.saveWav(output("window-sound-muted.wav"));
  EXPECT_LE(recorder.peak(before), silentLevel) << "volume 0 still played sound\n" << pulse.streams();
  EXPECT_EQ(pulse.playingStreams(), 0) << "volume 0 still plays a stream\n" << pulse.streams();
  closeDiscarding(x, *w, pointer, vorn, 20s);
  EXPECT_TRUE(vorn.wait(20s).has_value()) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
