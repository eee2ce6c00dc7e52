#!/usr/bin/env bash
# Builds the program around a page of our own (instead of the frontend) and
# runs it once under Xvfb with HOME=<home>; the page writes its results into
# the home folder and closes the window.
# Usage: run-probe-page.sh <source dir> <page dir> <build dir> <jobs> <home> <log dir>
set -uo pipefail
src=$1 page=$2 build=$3 jobs=$4 home=$5 logs=$6
mkdir -p "$logs" "$home/Vorn"
(cd "$src" && node --input-type=module -e "
import { build } from 'vite';
await build({ configFile: false, logLevel: 'warn', root: process.argv[1], base: './',
  build: { outDir: process.argv[2], emptyOutDir: true } });" "$page" "$logs/page") >"$logs/vite.log" 2>&1 ||
  { tail -20 "$logs/vite.log"; echo "FAIL: page build"; exit 1; }
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_DIST_DIR="$logs/page" >"$logs/cmake.log" 2>&1 ||
  { tail -20 "$logs/cmake.log"; echo "FAIL: configure"; exit 1; }
cmake --build "$build" --target vorn -j "$jobs" >"$logs/build.log" 2>&1 || { tail -30 "$logs/build.log"; echo "FAIL: build"; exit 1; }
HOME=$home timeout 180 xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- "$build/vorn" >"$logs/vorn.log" 2>&1
rc=$?
[ "$rc" -eq 124 ] && { tail -20 "$logs/vorn.log"; echo "FAIL: the program did not finish"; exit 1; }
exit 0
