#!/usr/bin/env bash
# The real program under Xvfb around a storage probe page: bytes through the
# file commands, a screenshot and a 3-second video into the media library;
# the video is then decoded by GStreamer's discoverer.
# Usage: run.sh <source dir> <page probe program>
set -uo pipefail
src=$1 probe=$2
fail() { echo "FAIL: $*"; exit 1; }
for tool in xvfb-run dbus-run-session python3 node gst-discoverer-1.0; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
tmp=$(mktemp -d /tmp/vorn-storage-probe-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
home=$tmp/home
mkdir -p "$home/Vorn"
printf 'secret' >"$home/notes.txt"

# Warnings name the GStreamer elements the web view misses.
export GST_DEBUG=${GST_DEBUG:-2}
"$src/scripts/run-probe-page.sh" "$src" "$src/tests/storage_window/page" "$probe" "$home" "$tmp" || exit 1
results=$home/Vorn/storage-probe.json
[ -f "$results" ] || { tail -20 "$tmp/vorn.log"; fail "the probe page wrote no results"; }
grep -o -h "GStreamer element [^ ]* not found\|[a-z0-9]*mux ([^)]*)[^,]* is not available" "$tmp/vorn.log" | sort -u
cat "$results"; echo

video=$(python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); v=r.get("videoFile",{}); print(v.get("value","") if v.get("ok") else "")' "$results")
discovered=""
[ -n "$video" ] && [ -f "$video" ] && discovered=$(gst-discoverer-1.0 -v "$video" 2>&1)
echo "$discovered" | head -40
python3 - "$results" "$home" "$discovered" <<'PY' || exit 1
import json, re, sys, os
r = json.load(open(sys.argv[1])); home = sys.argv[2]; found = sys.argv[3]
duration = re.search(r"Duration: (\d+):(\d+):([\d.]+)", found)
seconds = int(duration.group(1)) * 3600 + int(duration.group(2)) * 60 + float(duration.group(3)) if duration else 0
checks = [
  ("the page has the byte path", r.get("bytePath") is True),
  ("4 MiB of every byte value go out and come back the same", r["bytes"]["wrote"]["ok"] and r["bytes"]["same"]),
  ("a write outside the file scopes is refused", not r["outside"]["ok"] and "forbidden path" in r["outside"]["error"] and not os.path.exists(os.path.join(home, "outside.bin"))),
  ("a read outside the file scopes is refused", not r["outsideRead"]["ok"] and "forbidden path" in r["outsideRead"]["error"]),
  ("the web view offers a video format", bool(r["format"]["mime"])),
  ("a screenshot lands in the media library", r.get("screenshot", {}).get("ok") is True and r["library"]["screenshots"] == 1),
]
# Whether the web view's own recorder makes any bytes at all (WebKitGTK's MediaRecorder
# needs GStreamer elements that older GStreamer releases lack).
encodes = any(e.startswith("data ") and int(e.split()[1]) > 0 for e in r.get("recorderEvents", []))
if encodes:
  checks += [
    ("a 720p video with a poster lands in the media library", r.get("video") is not None and r["video"]["width"] == 1280 and r["video"]["height"] == 720 and r["video"]["poster"] and r["library"]["videos"] == 1),
    ("the decoder reads the video at 1280 by 720", "Width: 1280" in found and "Height: 720" in found),
    ("the decoder reads about 3 seconds", 2.5 <= seconds <= 4.5),
  ]
else:
  print("NOTE: this web view's MediaRecorder makes no bytes (" + ", ".join(r.get("recorderEvents", [])) + "); see the program's log for the missing GStreamer elements")
  checks += [("a recording that made nothing answers none and leaves the media library without a video", r.get("video") is None and r["library"]["videos"] == 0)]
for name, ok in checks: print(("ok   " if ok else "FAIL ") + name)
if "error" in r: print("page error:", r["error"])
sys.exit(0 if all(ok for _, ok in checks) else 1)
PY
