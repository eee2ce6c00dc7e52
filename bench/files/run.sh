#!/usr/bin/env bash
# Prints the file figures: a 64 MiB file written and read from the page through
# the file commands (byte path and base64 JSON) against cp of the same file,
# and the time and size of a recovery checkpoint of a 2,000-stroke world.
# Run: bash bench/files/run.sh [build dir] (a configured build; its page probe program is built)
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$src/build}
tmp=$(mktemp -d /tmp/vorn-files-bench-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

node "$src/bench/files/checkpoint.mjs" || exit 1

cmake --build "$build" --target vorn_page_probe -j 3 >"$tmp/build.log" 2>&1 || { tail -20 "$tmp/build.log"; echo "cannot build the page probe"; exit 1; }
# A busy machine moves the base64 path slowly; what was measured is printed either way.
PROBE_LIMIT=900 "$src/scripts/run-probe-page.sh" "$src" "$src/bench/files/page" "$build/tests/support/vorn_page_probe" "$tmp/home" "$tmp/logs"
results=$tmp/home/Vorn/files-bench.json
[ -f "$results" ] || { tail -20 "$tmp/logs/vorn.log"; echo "the bench page wrote no results"; exit 1; }
head -c $((64 * 1024 * 1024)) /dev/urandom >"$tmp/source.bin"
best_cp=$(python3 - "$tmp" <<'PY'
import subprocess, sys, time
tmp = sys.argv[1]
best = float("inf")
for _ in range(3):
    t = time.perf_counter()
    subprocess.run(["cp", f"{tmp}/source.bin", f"{tmp}/copy.bin"], check=True)
    subprocess.run(["sync", f"{tmp}/copy.bin"], check=True)
    best = min(best, time.perf_counter() - t)
print(best * 1000)
PY
)
python3 - "$results" "$best_cp" <<'PY'
import json, sys
r = json.load(open(sys.argv[1])); cp = float(sys.argv[2])
print(f"64 MiB native cp (with sync): {cp:.1f} ms")
for way in ("byte", "json"):
    w, rd = r.get(f"{way}WriteMs"), r.get(f"{way}ReadMs")
    if w is None or rd is None:
        print(f"64 MiB page {way:4} path: not measured (write {w}, read {rd})")
        continue
    print(f"64 MiB page {way:4} path: write {w:.1f} ms, read {rd:.1f} ms, write+read {w + rd:.1f} ms = {(w + rd) / cp:.1f} x cp")
if "error" in r: sys.exit("bench page failed: " + r["error"])
PY
