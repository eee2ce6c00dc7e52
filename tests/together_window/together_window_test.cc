// Two real programs painting together under Xvfb against vorn-server on loopback, side by
// side on one screen, each on a home of its own whose web browser approves its sign-in:
// alice invites bob through the menus, bob joins, both paint rivers and each window shows
// all of them in the same order; bob's undo takes back only his own river. Then the server
// stops in the middle of the session: both are told, nothing painted is lost and bob saves
// it. Once the server is back a gift reaches both, and bob opens his: the world shows with
// its gift badge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// Before the X11 headers, whose macros clash with its names.
#include "HttpClient.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

#include "Checkpoint.h"
#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

constexpr std::chrono::milliseconds stepLimit = 120s;

// Where each window is on the 2600 px wide screen.
constexpr int bobLeft = 1300;

// Rectangles of a 1280 by 800 window: {left, top, right, bottom}.
struct Rect {
  int left, top, right, bottom;
};
// Ground left of the rivers, below the menus, where no dialog, panel or notice comes.
constexpr Rect openCanvas{30, 450, 260, 640};
// The right padding of the paint-together panel, 36 px below the 28 px menu bar.
constexpr Rect panelEdge{1257, 70, 1266, 120};
// The middle of the notice pill, near the top of the window.
constexpr Rect noticeMiddle{620, 52, 660, 110};
// The first line of the gift badge over the top-left corner of the painting.
constexpr Rect badgeLine{16, 40, 260, 58};
// The wavy rivers the test paints, each a band of rows between x 290 and 910.
constexpr int riverRows[] = {240, 380, 500};
constexpr int riverReach = 44;

// Keys for one window at a time: the test gives the focus as a window manager would.
class Keyboard {
 public:
  Keyboard() : dpy_(XOpenDisplay(nullptr)) {}
  ~Keyboard() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  bool ok() const { return dpy_ != nullptr; }
  void focus(Window w) {
    XSetInputFocus(dpy_, w, RevertToParent, CurrentTime);
    XSync(dpy_, False);
  }
  // One key, with a held modifier when given. The pauses pace the keys as a hand would.
  void press(KeySym sym, KeySym modifier = NoSymbol) {
    KeyCode held = modifier == NoSymbol ? 0 : XKeysymToKeycode(dpy_, modifier);
    KeyCode code = XKeysymToKeycode(dpy_, sym);
    if (held) XTestFakeKeyEvent(dpy_, held, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    if (held) XTestFakeKeyEvent(dpy_, held, False, CurrentTime);
    XFlush(dpy_);
    struct timespec ts {
      0, 40'000'000
    };
    nanosleep(&ts, nullptr);
  }
  // Lower-case letters only.
  void type(const std::string& text) {
    for (char c : text) press(XStringToKeysym(std::string(1, c).c_str()));
  }

 private:
  ::Display* dpy_;
};

// The mean of the red, green and blue levels over a rectangle, sampled every 8 px.
double level(Display& x, Window w, Rect r) {
  double sum = 0;
  int n = 0;
  for (int py = r.top; py < r.bottom; py += 8) {
    for (int px = r.left; px < r.right; px += 8) {
      uint32_t p = x.pixel(w, px, py);
      if (p == 0xffffffff) continue;
      Rgb c = rgbOf(p);
      sum += (c.r + c.g + c.b) / 3.0;
      ++n;
    }
  }
  return n ? sum / n : -1;
}

// The share of a rectangle, sampled every 3 px, in the panels' and notices' near-black.
double darkShare(Display& x, Window w, Rect r) {
  int dark = 0, all = 0;
  for (int py = r.top; py < r.bottom; py += 3) {
    for (int px = r.left; px < r.right; px += 3) {
      Rgb c = rgbOf(x.pixel(w, px, py));
      ++all;
      dark += c.r < 45 && c.g < 45 && c.b < 45;
    }
  }
  return all ? double(dark) / all : 0;
}

// The share of a rectangle whose pixels differ between two screenshots by more than
// `step` in some channel.
double changed(const fs::path& a, const fs::path& b, Rect r, int step = 40) {
  cairo_surface_t* one = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* two = cairo_image_surface_create_from_png(b.c_str());
  long moved = 0, total = 0;
  if (cairo_surface_status(one) == CAIRO_STATUS_SUCCESS && cairo_surface_status(two) == CAIRO_STATUS_SUCCESS) {
    int height = std::min(cairo_image_surface_get_height(one), cairo_image_surface_get_height(two));
    int width = std::min(cairo_image_surface_get_width(one), cairo_image_surface_get_width(two));
    for (int y = r.top; y < std::min(r.bottom, height); ++y) {
      auto* r1 = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(one) +
                                                   y * cairo_image_surface_get_stride(one));
      auto* r2 = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(two) +
                                                   y * cairo_image_surface_get_stride(two));
      for (int px = r.left; px < std::min(r.right, width); ++px) {
        ++total;
        for (int shift : {0, 8, 16}) {
          if (std::abs(int((r1[px] >> shift) & 255) - int((r2[px] >> shift) & 255)) > step) {
            ++moved;
            break;
          }
        }
      }
    }
  }
  cairo_surface_destroy(one);
  cairo_surface_destroy(two);
  return total ? double(moved) / double(total) : 0;
}

Rect riverBand(int row) { return {290, row - riverReach, 910, row + riverReach}; }

// Every river of a world document, in order, by the height of its first point (a world
// file names no authors); a river with fewer points than the test's 600 px drag gives is
// marked "(cut short)".
std::vector<std::string> rivers(const json& world) {
  std::vector<std::string> out;
  for (const auto& s : world.value("strokes", json::array())) {
    if (s.value("material", "") != "river") continue;
    const auto& points = s.value("points", json::array());
    double y = points.empty() ? -1 : points.at(0).value("y", -1.0);
    out.push_back("y " + std::to_string(std::lround(y)) + (points.size() >= 30 ? "" : " (cut short)"));
  }
  return out;
}

// The test's rivers, all whole, one at each of its rows (in the server's order, which
// need not be the order they were painted in when a page runs late).
bool allWhole(const std::vector<std::string>& list, size_t count) {
  if (list.size() != count) return false;
  for (const auto& r : list) {
    if (r.find("cut short") != std::string::npos) return false;
  }
  return true;
}

// The river whose first point is the middle one from the top: bob's.
std::string middleRiver(std::vector<std::string> list) {
  std::sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return std::stol(a.substr(2)) < std::stol(b.substr(2)); });
  return list.at(list.size() / 2);
}

std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : " ") + s;
  return out;
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// One user's program: its home, whose browser approves sign-ins as that user, and its window.
struct Painter {
  std::string user;
  fs::path home;
  std::optional<Program> program;
  Window w = 0;
  double calm = 0;  // the open canvas's level with no dialog up

  std::vector<std::string> checkpointRivers() const {
    auto world = checkpointedWorld(home);
    return world ? rivers(*world) : std::vector<std::string>{};
  }
};

// A home whose default web browser is the test's, approving as `user`.
fs::path homeFor(const std::string& user) {
  fs::path home = freshHome("together-" + user);
  fs::create_directories(home / ".local/share/applications");
  fs::create_directories(home / ".config");
  fs::create_directories(home / "Vorn");
  std::ofstream(home / "browser-user") << user << "\n";
  std::ofstream(home / ".local/share/applications/vorn-test-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << VORN_TEST_BROWSER
      << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n";
  std::ofstream(home / ".config/mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/http=vorn-test-browser.desktop\n"
      << "x-scheme-handler/https=vorn-test-browser.desktop\n";
  return home;
}

class TogetherWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
    ASSERT_TRUE(pointer.ok() && keys.ok()) << "the X server has no XTest extension";
    port = static_cast<unsigned short>(std::atoi(env("VORN_TOGETHER_PORT").c_str()));
    ASSERT_NE(port, 0) << "VORN_TOGETHER_PORT names no port (run through run.sh)";
    ASSERT_FALSE(env("VORN_TOGETHER_APP").empty()) << "VORN_TOGETHER_APP names no built frontend";
    setenv("VORN_PROBE_DIR", env("VORN_TOGETHER_APP").c_str(), 1);
    data = fs::path(env("VORN_TOGETHER_TMP")) / "server";
    ASSERT_NO_FATAL_FAILURE(startServer());
  }

  void startServer() {
    server.reset();
    server.emplace(
        VORN_SERVER_EXECUTABLE, data / "home",
        std::vector<std::string>{"--data", (data / "data").string(), "--listen", "127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(server->waitForLine("vorn-server listening on", 30s)) << "vorn-server did not start\n"
                                                                      << server->output();
  }

  void startPainter(Painter& p, int left) {
    p.home = homeFor(p.user);
    p.program.emplace(VORN_PROBE_EXECUTABLE, p.home);
    // Two cold starts side by side on a loaded machine: more than one's usual limit.
    ASSERT_TRUE(p.program->waitForLine(frameLine, 3 * startLimit)) << p.user << ": no first frame\n"
                                                                   << p.program->output();
    auto shown = x.windowOf(p.program->pid(), 30s);
    ASSERT_TRUE(shown) << p.user << ": no window\n" << p.program->output();
    p.w = *shown;
    if (left) x.move(p.w, left, 0);
    ASSERT_TRUE(eventually(
        [&] {
          int wx = -1, wy = -1;
          return x.position(p.w, wx, wy) && wx == left;
        },
        20s))
        << p.user << "'s window did not move";
    ASSERT_TRUE(islandShown(x, p.w)) << p.user << ": the default world never showed\n" << p.program->output();
    p.calm = level(x, p.w, openCanvas);
  }

  // The pointer and the keys act on this painter's window from now on.
  void use(Painter& p) {
    pointer.origin(p.w);
    keys.focus(p.w);
  }

  bool dimmed(Painter& p) {
    return eventually([&] { return level(x, p.w, openCanvas) < p.calm * 0.85; }, stepLimit);
  }
  bool undimmed(Painter& p) {
    return eventually([&] { return level(x, p.w, openCanvas) > p.calm * 0.92; }, stepLimit);
  }
  bool panelShown(Painter& p, bool shown) {
    return eventually([&] { return (darkShare(x, p.w, panelEdge) > 0.7) == shown; }, stepLimit);
  }
  bool noticeShown(Painter& p) {
    return eventually([&] { return darkShare(x, p.w, noticeMiddle) > 0.25; }, stepLimit);
  }
  bool noticeGone(Painter& p) {
    return eventually([&] { return darkShare(x, p.w, noticeMiddle) < 0.05; }, stepLimit);
  }

  // Share > Paint Together > Invite Others… with the keyboard: File opens on a click, then
  // Escape leaves the focus on File, Down opens it, Left walks over Help and Tools to Share,
  // whose first item opens Paint Together to the right.
  void openInvite(Painter& p) {
    use(p);
    ASSERT_TRUE(eventually(
        [&] {
          pointer.click(25, 14);
          return eventually([&] { return darkShare(x, p.w, {12, 50, 48, 200}) > 0.8; }, 5s);
        },
        stepLimit))
        << p.user << ": File did not open\n"
        << p.program->output();
    for (KeySym k : {XK_Escape, XK_Down, XK_Left, XK_Left, XK_Left, XK_Right}) keys.press(k);
    x.screenshot(p.w, out / ("window-together-menu-" + p.user + ".png"));
    keys.press(XK_Return);
  }

  // Waits until the checkpoints of both programs hold the same rivers, passing `fits`.
  template <typename Fits>
  bool bothHold(Fits fits, std::vector<std::string>& held, std::string& seen) {
    bool same = eventually(
        [&] {
          held = alice.checkpointRivers();
          return held == bob.checkpointRivers() && fits(held);
        },
        stepLimit);
    seen = "alice: " + joined(alice.checkpointRivers()) + " / bob: " + joined(bob.checkpointRivers());
    return same;
  }

  fs::path shot(Painter& p, const std::string& name) {
    fs::path file = out / ("window-together-" + name + "-" + p.user + ".png");
    x.screenshot(p.w, file);
    return file;
  }

  Display x;
  Pointer pointer;
  Keyboard keys;
  const fs::path out{VORN_TEST_OUTPUT_DIR};
  unsigned short port = 0;
  fs::path data;
  std::optional<Program> server;
  Painter alice{"alice"}, bob{"bob"};
};

TEST_F(TogetherWindow, TwoProgramsPaintTogether) {
  ASSERT_NO_FATAL_FAILURE(startPainter(alice, 0));
  ASSERT_NO_FATAL_FAILURE(startPainter(bob, bobLeft));

  // Bob signs in on his way to the invite dialog (his browser approves), then closes it.
  ASSERT_NO_FATAL_FAILURE(openInvite(bob));
  ASSERT_TRUE(dimmed(bob)) << "bob's invite dialog never opened\n"
                           << bob.program->output() << readText(bob.home / "browser.log");
  keys.press(XK_Escape);
  ASSERT_TRUE(undimmed(bob)) << "bob's invite dialog did not close";

  // Alice signs in the same way and invites bob; the Invite button is two Tabs away.
  ASSERT_NO_FATAL_FAILURE(openInvite(alice));
  ASSERT_TRUE(dimmed(alice)) << "alice's invite dialog never opened\n"
                             << alice.program->output() << readText(alice.home / "browser.log");
  keys.type("bob");
  keys.press(XK_Tab);
  keys.press(XK_Tab);
  keys.press(XK_Return);
  // Bob's invitation: the dimmed backdrop of the prompt, whose Join button has the focus.
  ASSERT_TRUE(dimmed(bob)) << "bob was never invited\n" << alice.program->output() << bob.program->output();
  shot(alice, "invite");
  shot(bob, "invitation");
  keys.press(XK_Escape);  // alice's invite dialog
  use(bob);
  keys.press(XK_Return);
  ASSERT_TRUE(undimmed(bob)) << "bob's invitation stayed";
  EXPECT_TRUE(panelShown(alice, true)) << "alice's window shows no paint-together panel";
  EXPECT_TRUE(panelShown(bob, true)) << "bob's window shows no paint-together panel";
  ASSERT_TRUE(undimmed(alice)) << "alice's invite dialog did not close";

  // Both choose River; the scenery alone, photographed twice, is the noise floor.
  for (Painter* p : {&alice, &bob}) {
    use(*p);
    ASSERT_TRUE(pointer.chooseRiver(p->w, trayLimit, startLimit)) << p->user << ": River could not be chosen";
  }
  // Strokes go away from the invitation's and the joining's notices.
  ASSERT_TRUE(noticeGone(alice) && noticeGone(bob)) << "a notice stayed up";
  fs::path emptyA = shot(alice, "empty"), emptyB = shot(bob, "empty");
  double noiseA = changed(emptyA, shot(alice, "empty-again"), riverBand(riverRows[1]));
  double noiseB = changed(emptyB, shot(bob, "empty-again"), riverBand(riverRows[1]));

  // Alice, bob and alice again paint a river each; both windows hold all three, in one order.
  // The keyboard focus stays: a window losing it ends the stroke its page is still taking in.
  Painter* painters[] = {&alice, &bob, &alice};
  for (int i = 0; i < 3; ++i) {
    pointer.origin(painters[i]->w);
    pointer.paintRiver(riverRows[i]);
  }
  std::string seen;
  std::vector<std::string> three, held;
  ASSERT_TRUE(bothHold([](const auto& l) { return allWhole(l, 3); }, three, seen))
      << "the two worlds differ or lack a river: " << seen;
  for (auto [p, empty, noise] : {std::tuple{&alice, emptyA, noiseA}, std::tuple{&bob, emptyB, noiseB}}) {
    for (int i = 0; i < 3; ++i) {
      double share = 0;
      eventually(
          [&] { return (share = changed(empty, shot(*p, "three-rivers"), riverBand(riverRows[i]))) > noise + 0.02; },
          drawLimit);
      EXPECT_GT(share, noise + 0.02) << p->user << "'s window does not show the river of " << painters[i]->user
                                     << " at row " << riverRows[i] << " (change " << share << ", scenery " << noise
                                     << ")";
    }
  }

  // Bob's undo takes back his river only, in both windows.
  use(bob);
  keys.press(XK_z, XK_Control_L);
  std::vector<std::string> alices = three;
  alices.erase(std::find(alices.begin(), alices.end(), middleRiver(three)));
  EXPECT_TRUE(bothHold([&](const auto& l) { return l == alices; }, held, seen))
      << "the undo took back another river: " << seen;
  for (auto [p, empty] : {std::pair{&alice, emptyA}, std::pair{&bob, emptyB}}) {
    double kept = changed(empty, shot(*p, "undone"), riverBand(riverRows[0]));
    double undone = 1;
    eventually([&] { return (undone = changed(empty, shot(*p, "undone"), riverBand(riverRows[1]))) < kept / 2; },
               drawLimit);
    EXPECT_LT(undone, kept / 2) << p->user << "'s window still shows bob's river (change " << undone << ", alice's "
                                << kept << ")";
  }

  // The server stops in the middle of the session: each is told, the panel goes, the rivers stay.
  ASSERT_TRUE(noticeGone(alice) && noticeGone(bob)) << "a notice stayed up";
  server.reset();
  for (Painter* p : {&alice, &bob}) {
    EXPECT_TRUE(noticeShown(*p)) << p->user << " was not told that the connection was lost";
    shot(*p, "connection-lost");
    EXPECT_TRUE(panelShown(*p, false)) << p->user << "'s paint-together panel stayed";
  }
  EXPECT_TRUE(bothHold([&](const auto& l) { return l == alices; }, held, seen))
      << "rivers were lost with the connection: " << seen;
  // Bob keeps the shared world with Save: a new world in his Library.
  use(bob);
  keys.press(XK_s, XK_Control_L);
  fs::path saved;
  EXPECT_TRUE(eventually(
      [&] {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(bob.home / "Vorn/Worlds", ec)) {
          if (e.path().extension() != ".vorn") continue;
          auto world = json::parse(readText(e.path()), nullptr, false);
          if (!world.is_discarded() && rivers(world) == alices) saved = e.path();
        }
        return !saved.empty();
      },
      stepLimit))
      << "bob's Save wrote no world with alice's two rivers";
  ASSERT_FALSE(saved.empty());

  // The server comes back; a gift from cy, of the saved world without its second river,
  // reaches both over the live connection.
  ASSERT_NO_FATAL_FAILURE(startServer());
  std::string cy = server::test::signIn(port, "cy", "painting-together");
  ASSERT_FALSE(cy.empty()) << "cy could not sign in";
  json world = json::parse(readText(saved));
  world["strokes"].erase(world["strokes"].begin() + 1);
  for (const char* to : {"alice", "bob"}) {
    server::Json body{{"to", to}, {"message", "For your wall"}, {"world", world.dump()}, {"name", "Harbour"}};
    auto given = server::test::httpJson(port, "POST", "/vorn/gifts", body, cy);
    ASSERT_EQ(given.status, 200) << given.body;
  }
  for (Painter* p : {&alice, &bob}) {
    EXPECT_TRUE(eventually([&] { return fs::exists(p->home / "Vorn/Worlds/Gifts/Harbour.vorn"); }, stepLimit))
        << p->user << " never received the gift: the live connection did not come back\n"
        << p->program->output();
  }

  // Bob opens the gift, the newest world of the Open a World picker: the world shows with its badge.
  ASSERT_TRUE(noticeGone(bob)) << "the gift's notice stayed up";
  fs::path before = shot(bob, "before-gift");
  // The badge is white at 60 % over a pale sky: a smaller step than the rivers'.
  constexpr int faint = 12;
  double badgeNoise = changed(before, shot(bob, "before-gift-again"), badgeLine, faint);
  use(bob);
  keys.press(XK_o, XK_Control_L);
  ASSERT_TRUE(dimmed(bob)) << "the Open a World picker did not open";
  keys.press(XK_Return);
  ASSERT_TRUE(undimmed(bob)) << "the picker stayed";
  // Its second river is gone, its first stays, and the badge is up.
  double gone = 1, kept = 0, badge = 0;
  eventually([&] { return (gone = changed(emptyB, shot(bob, "gift"), riverBand(riverRows[2]))) < noiseB + 0.01; },
             drawLimit);
  EXPECT_LT(gone, noiseB + 0.01) << "the gift's world does not show: the river it lacks is still there";
  kept = changed(emptyB, shot(bob, "gift"), riverBand(riverRows[0]));
  EXPECT_GT(kept, noiseB + 0.02) << "the gift's world does not show its river";
  eventually([&] { return (badge = changed(before, shot(bob, "gift"), badgeLine, faint)) > badgeNoise + 0.03; },
             drawLimit);
  EXPECT_GT(badge, badgeNoise + 0.03) << "no gift badge over the gift's world (change " << badge << ", sky "
                                      << badgeNoise << ")";
}

}  // namespace
}  // namespace vorn::testing
