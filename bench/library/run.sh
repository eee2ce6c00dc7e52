#!/usr/bin/env bash
# Prints the library figures: listing 2,000 worlds with their catalogue in the
# real program, the time to the first card's data (the list and the first
# card's preview) and to the whole list, for the first run (the catalogue built
# from the world files) and later runs (the catalogue read back).
# Run: bash bench/library/run.sh [build dir] (a configured build; its page probe program is built)
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$src/build}
tmp=$(mktemp -d /tmp/vorn-library-bench-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

cmake --build "$build" --target vorn_page_probe -j 3 >"$tmp/build.log" 2>&1 || { tail -20 "$tmp/build.log"; echo "cannot build the page probe"; exit 1; }
PROBE_LIMIT=900 "$src/scripts/run-probe-page.sh" "$src" "$src/bench/library/page" "$build/tests/support/vorn_page_probe" "$tmp/home" "$tmp/logs"
results=$tmp/home/Vorn/library-bench.json
[ -f "$results" ] || { tail -20 "$tmp/logs/vorn.log"; echo "the bench page wrote no results"; exit 1; }
python3 - "$results" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
print(f"{r.get('worlds')} worlds of {r.get('worldBytes', 0) / 1024:.1f} KiB each")
def line(name, run):
    print(f"{name}: {run['count']} listed; first card {run['firstCardMs']:.0f} ms, whole list {run['listMs']:.0f} ms, every preview loaded {run['allPreviewsMs']:.0f} ms")
if "firstRun" in r: line("first run (catalogue built)", r["firstRun"])
for i, run in enumerate(r.get("laterRuns", [])): line(f"later run {i + 1} (catalogue read)", run)
if "phases" in r: print("phases: " + json.dumps(r["phases"]))
if "plainListing" in r: print(f"listing the folders without the catalogue: {r['plainListing']['count']} in {r['plainListing']['ms']:.0f} ms")
if "error" in r: sys.exit("bench page failed: " + r["error"])
PY
