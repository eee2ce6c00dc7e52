// The real program under Xvfb against vorn-server, which offers a newer version of the
// program signed with a key made for this run: the offer found after start, the download
// with its progress bar, the save prompt, the install and the relaunch into the new
// version with the painted world kept; then a package signed with another key, refused.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Checkpoint.h"
#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void spill(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string base64(const std::string& bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = uint8_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint8_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= uint8_t(bytes[i + 2]);
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return out;
}

bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The update dialog (340 px wide, centred in the 1280 by 800 window): its left padding is panel-dark.
bool updateDialogShown(Display& x, Window w) {
  Rgb c = rgbOf(x.pixel(w, 478, 400));
  return c.r < 45 && c.g < 45 && c.b < 45;
}

// Pixels of the progress bar's green fill inside the dialog.
int progressPixels(Display& x, Window w) {
  int green = 0;
  for (int py = 330; py < 470; py += 2) {
    for (int px = 480; px < 800; px += 8) {
      Rgb c = rgbOf(x.pixel(w, px, py));
      green += std::abs(c.r - 0x8f) < 24 && std::abs(c.g - 0xcf) < 24 && std::abs(c.b - 0x7a) < 24;
    }
  }
  return green;
}

// Whether the dialog's light (last) button starts right of the centre, as with two
// buttons: read on the row 32 px above the box's bottom edge, where its buttons sit.
bool lightButtonRightOfCentre(Display& x, Window w) {
  int bottom = 400;
  while (bottom < 780) {
    Rgb c = rgbOf(x.pixel(w, 478, bottom + 1));
    if (!(c.r < 45 && c.g < 45 && c.b < 45)) break;
    ++bottom;
  }
  int row = bottom - 32;
  for (int px = 480; px < 800; ++px) {
    Rgb c = rgbOf(x.pixel(w, px, row));
    if (c.r > 220 && c.g > 220 && c.b > 220) return px > 640;
  }
  return false;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Reads what the program printed until `done` holds.
template <typename Fn>
bool outputShows(Program& vorn, Fn done, std::chrono::milliseconds limit) {
  return eventually(
      [&] {
        vorn.waitForLine("\x01", 50ms);
        return done(vorn.output());
      },
      limit);
}

class VornUpdateWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    base = freshHome("update");
    for (auto dir : {"home", "install", "updates", "data", "keys"}) fs::create_directories(base / dir);
    installed = base / "install" / "vorn";
    fs::copy_file(VORN_UPDATE_PROGRAM, installed);
    chmod(installed.c_str(), 0755);
    original = slurp(installed);
    // The new version: this same program, marked with a newer version.
    package = original + "\nvorn-test-version 0.0.2\n";
    spill(base / "updates" / "vorn-0.0.2", package);
    auto keys = base / "keys";
    ASSERT_TRUE(run("minisign -G -W -p " + (keys / "test.pub").string() + " -s " + (keys / "test.key").string()))
        << "minisign cannot make a key";
    ASSERT_TRUE(run("minisign -G -W -p " + (keys / "other.pub").string() + " -s " + (keys / "other.key").string()));
    for (auto name : {"test", "other"}) {
      ASSERT_TRUE(run("minisign -S -s " + (keys / (std::string(name) + ".key")).string() + " -m " +
                      (base / "updates" / "vorn-0.0.2").string() + " -x " +
                      (keys / (std::string(name) + ".minisig")).string() + " -t 'vorn 0.0.2'"));
    }
    server =
        std::make_unique<Program>(VORN_SERVER_EXECUTABLE, base / "data",
                                  std::vector<std::string>{"--data", (base / "data").string(), "--updates",
                                                           (base / "updates").string(), "--listen", "127.0.0.1:0"});
    ASSERT_TRUE(server->waitForLine("vorn-server listening on ", 30s)) << server->output();
    auto at = server->output().find("vorn-server listening on ") + std::string("vorn-server listening on ").size();
    address = server->output().substr(at, server->output().find('\n', at) - at);
    setenv("VORN_TEST_UPDATER_SERVER", address.c_str(), 1);
    setenv("VORN_TEST_UPDATER_PUBKEY", base64(slurp(keys / "test.pub")).c_str(), 1);
  }

  // Offers `version`, the 0.0.2 package signed with `key`.
  void offer(const std::string& key, const std::string& version = "0.0.2") {
    nlohmann::json manifest = {{"version", version},
                               {"notes", "Faster rivers."},
                               {"pub_date", "2026-12-16T12:00:00Z"},
                               {"platforms",
                                {{"linux-x86_64",
                                  {{"url", address + "/vorn/updates/vorn-0.0.2"},
                                   {"signature", base64(slurp(base / "keys" / (key + ".minisig")))}}}}}};
    spill(base / "updates" / "latest.json", manifest.dump());
  }

  // Waits for the offer that the automatic check puts up after start, and takes it ("Update now" has the focus).
  bool takeTheOffer(Window w, const std::string& shot) {
    if (!eventually([&] { return updateDialogShown(x, w); }, drawLimit)) return false;
    x.screenshot(w, out / shot);
    pointer.key(XK_Return);
    return true;
  }

  // Help > Check for Updates…; true once a dialog shows. A click that lands before the
  // menu is drawn chooses nothing: Help is opened and the item chosen again.
  bool checkForUpdates(Window w) {
    auto helpOpen = [&] {
      Rgb c = rgbOf(x.pixel(w, 258, 100));
      return c.r < 45 && c.g < 45 && c.b < 45;
    };
    return eventually(
        [&] {
          if (!helpOpen()) pointer.click(277, 14);
          if (!eventually(helpOpen, 5s)) return false;
          pointer.moveTo(310, 132);
          pointer.click(310, 132);
          return eventually([&] { return updateDialogShown(x, w); }, 15s);
        },
        drawLimit);
  }

  Display x;
  Pointer pointer;
  const fs::path out{VORN_TEST_OUTPUT_DIR};
  fs::path base, installed;
  std::string original, package, address;
  std::unique_ptr<Program> server;
};

TEST_F(VornUpdateWindow, UpdatesFromTheDialogAndRelaunchesIntoTheNewVersionWithThePaintingKept) {
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  offer("test");
  fs::path home = base / "home";
  Program vorn(installed.string(), home);
  auto w = framedWindow(x, vorn);
  ASSERT_TRUE(w) << "no first frame or no window\n" << vorn.output();
  pointer.origin(*w);
  EXPECT_NE(vorn.output().find("vorn test program: version 0.0.1-alpha-3"), std::string::npos) << vorn.output();

  // The automatic check offers 0.0.2; Not now (Escape) puts it away, and the world is painted.
  bool offered = eventually([&] { return updateDialogShown(x, *w); }, drawLimit);
  x.screenshot(*w, out / "window-update-offer.png");
  ASSERT_TRUE(offered) << "no offer after start\n" << vorn.output() << server->output();
  pointer.key(XK_Escape);
  ASSERT_TRUE(eventually([&] { return !updateDialogShown(x, *w); }, 20s)) << "Not now left the offer";
  ASSERT_TRUE(pointer.chooseRiver(*w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
  pointer.paintRiver(300, 60);

  // Help > Check for Updates… offers it again; Update now downloads it with its progress bar.
  ASSERT_TRUE(checkForUpdates(*w)) << "Check for Updates… showed nothing\n" << vorn.output();
  x.screenshot(*w, out / "window-update-offer-again.png");
  pointer.key(XK_Return);
  // A 26 MB download over loopback is often over before a frame shows its bar: pictured when it is caught.
  if (eventually([&] { return progressPixels(x, *w) > 3; }, 5s))
    x.screenshot(*w, out / "window-update-downloading.png");

  // The painted world is asked about; Save keeps it in the Library, then the program relaunches as 0.0.2.
  ASSERT_TRUE(eventually(
      [&] {
        Rgb c = rgbOf(x.pixel(*w, 458, 400));
        return c.r < 45 && c.g < 45 && c.b < 45;
      },
      120s))
      << "the save prompt did not come\n"
      << vorn.output();
  x.screenshot(*w, out / "window-update-save-prompt.png");
  pointer.key(XK_Return);
  ASSERT_TRUE(outputShows(
      vorn, [](const std::string& o) { return o.find("vorn test program: version 0.0.2") != std::string::npos; }, 120s))
      << "the program did not relaunch into 0.0.2\n"
      << vorn.output();
  EXPECT_EQ(slurp(installed), package) << "the installed program is not the new version";
  char exe[4096] = {};
  ssize_t n = readlink(("/proc/" + std::to_string(vorn.pid()) + "/exe").c_str(), exe, sizeof exe - 1);
  EXPECT_EQ(std::string(exe, n > 0 ? size_t(n) : 0), installed.string())
      << "the running image is not the installed file";
  ASSERT_TRUE(outputShows(
      vorn, [](const std::string& o) { return count(o, frameLine) >= 2; }, startLimit))
      << vorn.output();
  auto relaunched = x.windowOf(vorn.pid(), 30s);
  ASSERT_TRUE(relaunched);
  ASSERT_TRUE(islandShown(x, *relaunched));
  x.screenshot(*relaunched, out / "window-update-relaunched.png");
  auto worlds = libraryWorlds(home);
  ASSERT_EQ(worlds, std::vector<std::string>{"Floating Island 1.vorn"});
  auto world = nlohmann::json::parse(slurp(home / "Vorn" / "Worlds" / worlds.front()), nullptr, false);
  ASSERT_TRUE(world.is_object());
  EXPECT_NE(world.dump().find("\"river\""), std::string::npos) << "the saved world holds no river";
  // 0.0.2 is current now: nothing more is offered after the relaunch's own check.
}

TEST_F(VornUpdateWindow, RefusesAPackageSignedWithAnotherKey) {
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  offer("other");
  Program vorn(installed.string(), base / "home");
  auto w = framedWindow(x, vorn);
  ASSERT_TRUE(w) << "no first frame or no window\n" << vorn.output();
  pointer.origin(*w);
  ASSERT_TRUE(takeTheOffer(*w, "window-update-offer-other-key.png")) << "no offer after start\n" << vorn.output();
  // The world is clean, so the download goes straight to the install, which refuses the package.
  ASSERT_TRUE(outputShows(
      vorn, [](const std::string& o) { return o.find("vorn: refused the update package:") != std::string::npos; },
      120s))
      << vorn.output();
  ASSERT_TRUE(eventually([&] { return updateDialogShown(x, *w) && progressPixels(x, *w) == 0; }, 30s))
      << "no Couldn't update Vorn with its Try again";
  x.screenshot(*w, out / "window-update-refused.png");
  EXPECT_EQ(slurp(installed), original) << "a refused package replaced the program";
  EXPECT_EQ(count(vorn.output(), frameLine), 1u) << "the program restarted";
  EXPECT_FALSE(vorn.wait(0ms).has_value());
}

TEST_F(VornUpdateWindow, OffersNothingOlderThanTheRunningVersion) {
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  offer("test", "0.0.1-alpha-2");
  Program vorn(installed.string(), base / "home");
  auto w = framedWindow(x, vorn);
  ASSERT_TRUE(w) << "no first frame or no window\n" << vorn.output();
  pointer.origin(*w);
  ASSERT_TRUE(islandShown(x, *w));
  // "No update available": one light OK button in the middle, and the program stays as it is.
  ASSERT_TRUE(checkForUpdates(*w)) << "Check for Updates… showed nothing\n" << vorn.output();
  ASSERT_TRUE(eventually([&] { return !lightButtonRightOfCentre(x, *w); }, 10s));
  x.screenshot(*w, out / "window-update-older.png");
  EXPECT_EQ(progressPixels(x, *w), 0);
  EXPECT_EQ(slurp(installed), original);
  pointer.key(XK_Return);
  EXPECT_TRUE(eventually([&] { return !updateDialogShown(x, *w); }, 20s)) << "OK left the dialog";
}

}  // namespace
}  // namespace vorn::testing
