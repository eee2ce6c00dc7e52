#!/usr/bin/env bash
# Builds a page of our own (instead of the frontend) and runs it once in the
# page probe program (the program's own start-up serving that page) under Xvfb
# with HOME=<home>; the page writes its results into the home folder and
# closes the window.
# Usage: run-probe-page.sh <source dir> <page dir> <page probe program> <home> <log dir>
# PROBE_LIMIT: seconds the page may run (300).
set -uo pipefail
src=$1 page=$2 probe=$3 home=$4 logs=$5
mkdir -p "$logs" "$home/Vorn"
[ -x "$probe" ] || { echo "FAIL: no page probe program at $probe"; exit 1; }
(cd "$src" && node --input-type=module -e "
import { build } from 'vite';
await build({ configFile: false, logLevel: 'warn', root: process.argv[1], base: './',
  build: { outDir: process.argv[2], emptyOutDir: true, assetsInlineLimit: 0 } });" "$page" "$logs/page") >"$logs/vite.log" 2>&1 ||
  { tail -20 "$logs/vite.log"; echo "FAIL: page build"; exit 1; }
HOME=$home VORN_PROBE_DIR=$logs/page timeout "${PROBE_LIMIT:-300}" xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- "$probe" \
  >"$logs/vorn.log" 2>&1
rc=$?
[ "$rc" -eq 124 ] && { tail -20 "$logs/vorn.log"; echo "FAIL: the program did not finish"; exit 1; }
exit 0
