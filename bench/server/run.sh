#!/usr/bin/env bash
# Builds vorn-server and its load bench, then runs the bench against vorn-server and the
# Node relay on `ws` at 1, 2 and 4 times the load, first at a fixed rate, then rising to each
# relay's capacity; arguments go to the bench
# (--sessions 8 --painters 4 --rate 200 --seconds 10 --loads 1,2,4 --p99-bound 1000 by default;
# see load.cc for the rest).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-3}" --target vorn-server vorn-server-bench >/dev/null
exec "$build/server/vorn-server-bench" --server "$build/server/vorn-server" \
  --node-relay bench/server/nodeRelay.mjs "$@"
