// How long the file commands' path resolution takes as a path grows: folders
// that exist, and names that do not exist yet after a library folder. Prints
// microseconds per resolution for each depth; linear resolution keeps the
// time per level flat.
//   build/bench/paths/vorn-resolve-path-bench

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/services/fs/FileScope.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double microsPerResolve(const std::string& path, int rounds) {
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    auto r = vorn::shell::fs::resolvePath(path);
    if (!r.ok()) {
      std::fprintf(stderr, "resolve failed: %s\n", r.error().c_str());
      return -1;
    }
  }
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/vorn-resolve-bench-XXXXXX";
  fs::path root = fs::canonical(mkdtemp(pattern));
  constexpr int deepest = 1900;  // "/a" levels; the whole path stays under PATH_MAX
  // Made one level at a time from an open folder: the deepest name is too long
  // for a single call.
  int dir = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < deepest && dir >= 0; ++i) {
    ::mkdirat(dir, "a", 0700);
    int next = ::openat(dir, "a", O_RDONLY | O_DIRECTORY);
    ::close(dir);
    dir = next;
  }
  if (dir >= 0) ::close(dir);

  std::printf("%8s %14s %14s %14s %14s\n", "levels", "existing us", "us/level", "missing us", "us/level");
  for (int levels : {120, 240, 480, 960, 1900}) {
    std::string there = root.string();
    std::string missing = root.string();
    for (int i = 0; i < levels; ++i) {
      there += "/a";
      missing += "/m";
    }
    int rounds = 200;
    double a = microsPerResolve(there, rounds);
    double b = microsPerResolve(missing, rounds);
    std::printf("%8d %14.1f %14.3f %14.1f %14.3f\n", levels, a, a / levels, b, b / levels);
  }
  std::string cleanup = "rm -rf " + root.string();
  return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
