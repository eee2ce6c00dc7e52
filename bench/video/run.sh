#!/usr/bin/env bash
# CPU cost of a recording: the video window test at 720p and 1440p, printing the CPU
# seconds per second of the program's processes while idle and while recording.
# Usage: bench/video/run.sh [build folder]   (build the target vorn_video_window_tests first)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
test="$build/tests/video_window/vorn_video_window_tests"
[ -x "$test" ] || { echo "bench: build vorn_video_window_tests in $build first" >&2; exit 1; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for resolution in 720p 1440p; do
  out=$(VORN_VIDEO_RESOLUTION=$resolution "$root/tests/window/with-display.sh" "$test" 2>&1) || true
  echo "$out" | grep -E '^(cpu|video|poster)' || echo "$resolution: no figures (the test failed)"
done
