// The real program under Xvfb: a river painted with the pointer, Tools > Record a Video
// through the keyboard, and the video the media library then holds, read from the web
// view's IndexedDB files and checked with gst-discoverer-1.0.

#include <X11/keysym.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Checkpoint.h"
#include "Controls.h"
#include "ProgramWindowTest.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::string;

Bytes readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The files the web view keeps beside its IndexedDB databases: the stored blobs.
std::vector<Bytes> storedBlobs(const fs::path& home) {
  std::vector<Bytes> blobs;
  std::error_code ec;
  for (auto it =
           fs::recursive_directory_iterator(home / ".local/share", fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) {
      ec.clear();
      continue;
    }
    if (!it->is_regular_file(ec) || it->path().filename().string().starts_with("IndexedDB.sqlite3")) continue;
    if (!fs::exists(it->path().parent_path() / "IndexedDB.sqlite3", ec)) continue;
    blobs.push_back(readBytes(it->path()));
  }
  return blobs;
}

bool isMp4(const Bytes& b) { return b.size() > 12 && b.compare(4, 4, "ftyp") == 0; }
bool isJpeg(const Bytes& b) { return b.size() > 3 && b.compare(0, 3, "\xff\xd8\xff") == 0; }

uint32_t bigEndian(const Bytes& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
  return v;
}

// The sample count of the MP4's first track (its stsz box), or -1.
long long mp4Frames(const Bytes& b) {
  auto at = b.find("stsz");
  if (at == Bytes::npos || at + 16 > b.size()) return -1;
  return bigEndian(b, at + 12);
}

// What gst-discoverer-1.0 says of a file: its whole report and its duration in seconds (-1 unknown).
struct Discovered {
  std::string report;
  double seconds = -1;
};
Discovered discover(const fs::path& file) {
  Discovered d;
  std::string command = "gst-discoverer-1.0 '" + file.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return d;
  std::array<char, 512> line{};
  while (fgets(line.data(), line.size(), pipe)) d.report += line.data();
  pclose(pipe);
  std::smatch m;
  static const std::regex duration(R"(Duration: (\d+):(\d+):(\d+)\.(\d+))");
  if (std::regex_search(d.report, m, duration))
    d.seconds = std::stoi(m[1]) * 3600.0 + std::stoi(m[2]) * 60.0 + std::stoi(m[3]) + std::stod("0." + m[4].str());
  return d;
}

// Seeds a setting of the page into the web view's local storage under `home` before the program starts.
void seedSetting(const fs::path& home, const std::string& key, const std::string& value) {
  fs::path folder = home / ".local/share/com.kelditch.vorn/localstorage";
  fs::create_directories(folder);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "vorn_localhost_0.localstorage").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "CREATE TABLE IF NOT EXISTS ItemTable (key TEXT UNIQUE ON CONFLICT REPLACE, value BLOB NOT NULL ON "
               "CONFLICT FAIL)",
               nullptr, nullptr, nullptr);
  std::string utf16;  // the web view keeps values as UTF-16, little-endian
  for (char c : value) utf16 += {c, '\0'};
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO ItemTable (key, value) VALUES (?, ?)", -1, &put, nullptr);
  sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_blob(put, 2, utf16.data(), static_cast<int>(utf16.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
  sqlite3_finalize(put);
  sqlite3_close(db);
}

// The share of a JPEG's pixels in the painted river's teal, darker and bluer than the sky
// and bluer than the grass; -1 when it cannot be read.
double riverShare(const Bytes& jpeg) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  bool read = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(jpeg.data()), jpeg.size(), nullptr) &&
              gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* picture = read ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  double share = -1;
  if (picture) {
    int width = gdk_pixbuf_get_width(picture), height = gdk_pixbuf_get_height(picture);
    int stride = gdk_pixbuf_get_rowstride(picture), channels = gdk_pixbuf_get_n_channels(picture);
    const guchar* pixels = gdk_pixbuf_get_pixels(picture);
    long teal = 0;
    for (int py = 0; py < height; ++py)
      for (int px = 0; px < width; ++px) {
        const guchar* p = pixels + py * stride + px * channels;
        int r = p[0], g = p[1], b = p[2];
        teal += r < 160 && g - r > 35 && b - r > 45;
      }
    share = double(teal) / (double(width) * height);
  }
  g_object_unref(loader);
  return share;
}

// CPU seconds used so far by process `root` and every process below it.
double cpuSecondsBelow(pid_t root) {
  std::map<pid_t, pid_t> parentOf;
  std::map<pid_t, double> cpuOf;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 2));
    std::string state;
    long long ppid, skip, utime, stime;
    fields >> state >> ppid;
    for (int i = 0; i < 9; ++i) fields >> skip;
    fields >> utime >> stime;
    pid_t pid = std::stoi(name);
    parentOf[pid] = static_cast<pid_t>(ppid);
    cpuOf[pid] = double(utime + stime) / double(sysconf(_SC_CLK_TCK));
  }
  double total = 0;
  for (auto [pid, cpu] : cpuOf) {
    for (pid_t p = pid; p > 1; p = parentOf.count(p) ? parentOf[p] : 0)
      if (p == root) {
        total += cpu;
        break;
      }
  }
  return total;
}

// The output resolution the test records at: 720p, where a loaded machine keeps up;
// the CPU bench (bench/video) asks for others through VORN_VIDEO_RESOLUTION.
struct Resolution {
  std::string id;
  int width;
};
Resolution recordedResolution() {
  const char* chosen = std::getenv("VORN_VIDEO_RESOLUTION");
  std::string id = chosen ? chosen : "720p";
  const std::map<std::string, int> widths{{"720p", 1280}, {"1080p", 1920}, {"1440p", 2560}, {"2160p", 3840}};
  return widths.count(id) ? Resolution{id, widths.at(id)} : Resolution{"720p", 1280};
}

class VornVideoWindow : public ProgramWindowTest {
 protected:
  void prepare() override { seedSetting(home, "vorn.output-resolution", resolution.id); }
  Resolution resolution = recordedResolution();

  // The recording indicator's red dot in the pill at the top centre.
  bool recordingBadgeShown() {
    for (int py = 40; py < 90; py += 2)
      for (int px = 560; px < 720; px += 2) {
        Rgb c = rgbOf(x.pixel(w, px, py));
        if (c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b) return true;
      }
    return false;
  }
  // Light pixels, sampled every 2 px, in the dark Library panel's list below its tabs: a
  // card's poster of the sky gives over a thousand, an empty tab's line of text a few dozen.
  int lightInPanel() {
    int light = 0;
    for (int py = 104; py < 420; py += 2)
      for (int px = 16; px < 240; px += 2) {
        Rgb c = rgbOf(x.pixel(w, px, py));
        light += c.r > 150 && c.g > 150 && c.b > 150;
      }
    return light;
  }
  bool fileMenuShown() {
    Rgb c = rgbOf(x.pixel(w, 14, 60));
    return c.r < 60 && c.g < 60 && c.b < 60;
  }
  // Tools > Record a Video by keyboard: File opened with a click, four menus to the right, its second item.
  void recordAVideo() {
    ASSERT_TRUE(eventually(
        [&] {
          pointer.click(fileX, barY);
          return eventually([&] { return fileMenuShown(); }, 3s);
        },
        drawLimit))
        << "File did not open";
    pointer.key(XK_Down);
    pointer.key(XK_Escape);  // closes File and leaves the focus on its button
    for (int i = 0; i < 4; ++i) pointer.key(XK_Right);
    pointer.key(XK_Down);
    pointer.key(XK_Down);
    pointer.key(XK_Return);
  }
};

TEST_F(VornVideoWindow, RecordsASixSecondVideoOfThePaintingIntoTheLibrary) {
  ASSERT_NO_FATAL_FAILURE(start(freshHome("video-record")));
  Program& vorn = *program;
  ASSERT_TRUE(pointer.chooseRiver(w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
  pointer.paintRiver(300, 60);
  ASSERT_TRUE(eventually([&] { return checkpointedRivers(home) >= 1; }, 90s)) << "the river was not painted\n"
                                                                              << vorn.output();

  // For the CPU bench only: the program's use while idle, to set beside the recording's.
  double idleRate = -1;
  if (std::getenv("VORN_VIDEO_RESOLUTION")) {
    double idleFrom = cpuSecondsBelow(vorn.pid());
    auto idleStart = std::chrono::steady_clock::now();
    eventually([] { return false; }, 6s);
    idleRate = (cpuSecondsBelow(vorn.pid()) - idleFrom) /
               std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
  }

  double recordFrom = cpuSecondsBelow(vorn.pid());
  auto recordStart = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(recordAVideo());
  ASSERT_TRUE(eventually([&] { return recordingBadgeShown(); }, 30s)) << "no recording indicator\n" << vorn.output();
  x.screenshot(w, out / "window-video-recording.png");
  ASSERT_TRUE(
      eventually([&] { return storedRecords(home, "video-files") == 1 && storedRecords(home, "videos") == 1; }, 120s))
      << "no video in the media library\n"
      << vorn.output();

  double recordRate = (cpuSecondsBelow(vorn.pid()) - recordFrom) /
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - recordStart).count();
  std::printf("cpu %s: idle %.2f cpu-s/s, recording %.2f cpu-s/s (from the menu to the stored video)\n",
              resolution.id.c_str(), idleRate, recordRate);

  std::optional<Bytes> video, poster;
  ASSERT_TRUE(eventually(
      [&] {
        for (auto& blob : storedBlobs(home)) {
          if (isMp4(blob))
            video = blob;
          else if (isJpeg(blob))
            poster = blob;
        }
        return video && poster;
      },
      30s))
      << "the media library holds no MP4 and poster files\n"
      << vorn.output();
  fs::path saved = out / "window-video.mp4";
  std::ofstream(saved, std::ios::binary).write(video->data(), static_cast<std::streamsize>(video->size()));
  fs::path posterFile = out / "window-video-poster.jpg";
  std::ofstream(posterFile, std::ios::binary).write(poster->data(), static_cast<std::streamsize>(poster->size()));

  // The poster is the painting: its river shows, as a placeholder's flat grey would not.
  double river = riverShare(*poster);
  std::printf("poster: %.4f of its pixels river teal\n", river);
  EXPECT_GT(river, 0.004) << "the poster (" << posterFile << ") shows no river";

  Discovered found = discover(saved);
  std::printf("video: %zu bytes, %lld frames, %.3f s\n", video->size(), mp4Frames(*video), found.seconds);
  EXPECT_GE(found.seconds, 5.5) << found.report;
  EXPECT_LE(found.seconds, 6.5) << found.report;
  EXPECT_NE(found.report.find("H.264"), std::string::npos) << found.report;
  EXPECT_NE(found.report.find("Width: " + std::to_string(resolution.width)), std::string::npos) << found.report;
  EXPECT_GE(mp4Frames(*video), 150);

  // The Videos tab (the third, at 162, 89 in the panel) shows the video's card with the poster.
  ASSERT_TRUE(togglePanel(x, w, pointer, 2)) << "the Library panel did not open\n" << vorn.output();
  EXPECT_TRUE(eventually(
      [&] {
        pointer.click(162, 89);
        return eventually([&] { return lightInPanel() > 400; }, 3s);
      },
      drawLimit))
      << "the Videos tab shows no card with the poster\n"
      << vorn.output();
  x.screenshot(w, out / "window-video-library.png");
}

}  // namespace
}  // namespace vorn::testing
