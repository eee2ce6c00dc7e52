// Watches the X display until the canvas's sky is on screen: at least half of
// a 24 by 24 grid of samples over a rectangle is the upper sky's blue (blue
// above red by at least 32). The empty display, an empty window, the page's
// paper and the page's flat sky-coloured background (blue above red by 28) are
// not; half, since the drifting clouds may cross the rectangle. Prints the
// wall-clock time of that moment in ms since the epoch and the colour at the
// rectangle's centre; within the limit, nothing (and what it saw on stderr).
// Usage: first_picture X Y WIDTH HEIGHT LIMIT_MS

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// How many of a 24 by 24 grid of samples are the upper sky's blue.
int sky(XImage* image) {
  int count = 0;
  for (int j = 0; j < 24; ++j) {
    for (int i = 0; i < 24; ++i) {
      const unsigned long pixel = XGetPixel(image, (image->width - 1) * i / 23, (image->height - 1) * j / 23);
      const long red = static_cast<long>((pixel >> 16) & 0xff);
      const long blue = static_cast<long>(pixel & 0xff);
      if (blue >= red + 32) ++count;
    }
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: first_picture X Y WIDTH HEIGHT LIMIT_MS\n");
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  const unsigned width = static_cast<unsigned>(std::atoi(argv[3]));
  const unsigned height = static_cast<unsigned>(std::atoi(argv[4]));
  const long long limit = std::atoll(argv[5]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_picture: cannot open the display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  const long long start = nowMs();
  unsigned long last = 0;
  int lastFound = 0;
  while (nowMs() - start < limit) {
    XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    if (image) {
      const int found = sky(image);
      const unsigned long centre = XGetPixel(image, image->width / 2, image->height / 2) & 0xffffff;
      XDestroyImage(image);
      last = centre;
      lastFound = found;
      if (found >= 24 * 24 / 2) {
        std::printf("%lld %06lx\n", nowMs(), centre);
        XCloseDisplay(display);
        return 0;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // what the rectangle showed last, to tell a slow start from a picture that never turns sky blue
  std::fprintf(stderr, "first_picture: no sky within %lld ms; %d of %d samples sky blue, centre %06lx\n", limit,
               lastFound, 24 * 24, last);
  XCloseDisplay(display);
  return 1;
}
