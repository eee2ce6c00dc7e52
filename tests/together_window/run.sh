#!/usr/bin/env bash
# Two real programs painting together against vorn-server on loopback: builds the frontend
# for a server on a free loopback port (the address is fixed at build time), then runs the
# test program on one Xvfb screen wide enough for both windows side by side.
# Usage: run.sh <source dir> <test program>
set -uo pipefail
src=$1 test=$2
fail() { echo "FAIL: $*"; exit 1; }
for tool in xvfb-run dbus-run-session python3 node; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
tmp=$(mktemp -d /tmp/vorn-together-window-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
port=$(python3 -c "import socket;s=socket.socket();s.bind(('127.0.0.1',0));print(s.getsockname()[1])")
(cd "$src" && VITE_VORN_SERVER=http://127.0.0.1:$port npx vite build --outDir "$tmp/app" --emptyOutDir --logLevel error) \
  >"$tmp/vite.log" 2>&1 || { tail -20 "$tmp/vite.log"; fail "frontend build"; }
export VORN_TOGETHER_PORT=$port VORN_TOGETHER_APP=$tmp/app VORN_TOGETHER_TMP=$tmp
export LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1
# Both programs keep their tokens in one private keyring, never the machine's.
# Without one, a sign-in would wait on a keyring prompt that nobody can answer.
xvfb-run -a -s "-screen 0 2600x860x24 -nolisten tcp" "$src/tests/lib/with-secret-service.sh" \
  bash -c '[ -z "${VORN_SECRET_SERVICE_SKIP:-}" ] || { echo "FAIL: no secret store: $VORN_SECRET_SERVICE_SKIP"; exit 1; }; exec "$0"' "$test"
