// The real program under Xvfb playing through a private PulseAudio server:
// a painted stroke is heard on the null sink's monitor, and at volume 0
// nothing is.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Pointer.h"
#include "Program.h"
#include "PulseServer.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto startLimit = 60s;  // a cold WebKit start under a loaded CI machine
const std::string frameLine = "vorn: first frame drawn (renderer webgl)";
// The Waters button of the palette in a 1280 by 800 window, and River in its open tray.
constexpr int watersX = 385, watersY = 762;
constexpr int riverX = 303, riverY = 695;
constexpr int recordRateHz = 8000;
// Samples of a 16-bit recording: a creation's birth figure peaks far above this; the null sink's silence is 0.
constexpr int heardLevel = 300;
constexpr int silentLevel = 8;

fs::path output(const std::string& name) { return fs::path(VORN_TEST_OUTPUT_DIR) / name; }

// Picks River from the palette and drags a wavy stroke of about 600 px.
void paintRiver(Display& x, Window w, Pointer& pointer, const std::string& shot) {
  double closed = x.screenshot(w, output(shot + "-palette.png"));
  pointer.click(watersX, watersY);
  eventually([&] { return std::abs(x.screenshot(w, output(shot + "-palette.png")) - closed) > 0.001; }, 10s);
  pointer.click(riverX, riverY);
  pointer.moveTo(300, 300);
  pointer.button(true);
  for (int s = 1; s <= 60; ++s) pointer.moveTo(300 + s * 10, 300 + static_cast<int>(std::lround(std::sin(s / 6.0) * 60)));
  pointer.button(false);
}

// The local-storage database WebKit keeps for the program's page, once it has written one.
fs::path localStorageOf(const fs::path& home) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home / ".local/share", ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path().filename() == "localstorage.sqlite3") return it->path();
  }
  return {};
}

// Stores volume "0" and sound "off" as the Settings dialog would (values are UTF-16 text).
bool storeVolumeZero(const fs::path& db) {
  std::string sql =
      "INSERT OR REPLACE INTO ItemTable (key, value) VALUES "
      "('vorn.sound.volume', CAST(X'3000' AS BLOB)), ('vorn.sound', CAST(X'6F0066006600' AS BLOB));";
  std::string command = "sqlite3 '" + db.string() + "' \"" + sql + "\"";
  return std::system(command.c_str()) == 0;
}

TEST(VornSoundWindow, PlaysAPaintedStrokeAndNothingAtVolumeZero) {
  Display x;
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  Pointer pointer;
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  PulseServer pulse(output("window-homes") / "sound-pulse");
  ASSERT_TRUE(pulse.ok()) << "pulseaudio did not start";
  setenv("PULSE_SERVER", pulse.address().c_str(), 1);
  SinkRecorder recorder(pulse, pulse.dir() / "sink.raw");
  ASSERT_TRUE(recorder.ok()) << "parec did not start";
  fs::path home = output("window-homes") / "sound";
  fs::remove_all(home);

  size_t heardAfter = 0;
  {
    Program vorn(VORN_EXECUTABLE, home);
    ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
    auto w = x.windowOf(vorn.pid(), 10s);
    ASSERT_TRUE(w) << "no window\n" << vorn.output();
    pointer.origin(*w);
    // Whatever played at start has died away: a second of silence.
    ASSERT_TRUE(eventually([&] { return recorder.samples() > recordRateHz && recorder.peakSince(recorder.samples() - recordRateHz) <= silentLevel; }, 30s));
    size_t before = recorder.samples();
    paintRiver(x, *w, pointer, "window-sound");
    size_t up = recorder.samples();
    bool heard = eventually([&] { return recorder.peakSince(before) > heardLevel; }, 20s);
    heardAfter = recorder.samples() - up;
    recorder.saveWav(output("window-sound-stroke.wav"));
    EXPECT_TRUE(heard) << "the stroke made no sound on the system's audio (peak " << recorder.peakSince(before) << ")\n"
                       << vorn.output();
    x.requestClose(*w);
    ASSERT_TRUE(vorn.wait(20s).has_value()) << vorn.output();
  }

  fs::path db;
  ASSERT_TRUE(eventually([&] { return !(db = localStorageOf(home)).empty(); }, 10s)) << "the page stored no settings";
  ASSERT_TRUE(storeVolumeZero(db)) << "cannot write " << db;

  Program vorn(VORN_EXECUTABLE, home);
  ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
  auto w = x.windowOf(vorn.pid(), 10s);
  ASSERT_TRUE(w) << "no window\n" << vorn.output();
  pointer.origin(*w);
  double empty = 0;
  eventually([&] { return (empty = x.screenshot(*w, output("window-sound-muted.png"))) > 0; }, 10s);
  size_t before = recorder.samples();
  paintRiver(x, *w, pointer, "window-sound-muted");
  ASSERT_TRUE(eventually([&] { return x.screenshot(*w, output("window-sound-muted.png")) > empty + 0.02; }, 10s))
      << "the muted window shows no river";
  // Absence can only be watched for a while: three times as long as the sound took to come, and at least 3 s.
  size_t watch = std::max<size_t>(3 * heardAfter, 3 * recordRateHz);
  size_t end = recorder.samples() + watch;
  eventually([&] { return recorder.samples() >= end; }, 30s);
  EXPECT_LE(recorder.peakSince(before), silentLevel) << "volume 0 still played sound";
  x.requestClose(*w);
  EXPECT_TRUE(vorn.wait(20s).has_value()) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
