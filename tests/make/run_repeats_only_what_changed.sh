#!/usr/bin/env bash
# `make run` on a built tree repeats only the steps whose inputs changed. Dry runs of
# `make native` against a run folder whose steps all look done.
# Usage: run_repeats_only_what_changed.sh <source dir>
set -uo pipefail
src=$1
tmp=$(mktemp -d /tmp/vorn-make-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
rb=$tmp/run
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$src/dist/index.html" ] || fail "no built frontend in $src/dist"

# The settings come from the command lines below, not from a calling make (make test exports them).
unset VORN_SERVER VITE_VORN_SERVER MAKEFLAGS MAKELEVEL
dry() { make -s -n -C "$src" native RUN_BUILD="$rb" "$@" 2>/dev/null; }
dry >/dev/null  # writes the setting files
# Every step done after its inputs last changed: settings first, then the stamps in order.
touch -d "@$(($(date +%s) - 60))" "$rb"/*.setting
touch "$rb/setup.stamp" && touch "$rb/frontend.stamp" "$rb/CMakeCache.txt"

expect() { # name output wanted-pattern... -- unwanted-pattern...
  local name=$1 out=$2; shift 2
  local want=1
  for p in "$@"; do
    [ "$p" = "--" ] && { want=0; continue; }
    if [ "$want" -eq 1 ]; then grep -qF -- "$p" <<<"$out" || fail "$name: no \"$p\" in: $out"
    else ! grep -qF -- "$p" <<<"$out" || fail "$name: \"$p\" in: $out"; fi
  done
  echo "ok   $name"
}

out=$(dry)
expect "nothing changed: only the programs are built" "$out" "cmake --build $rb" -- "setup.sh" "npm run" "cmake -S"
out=$(dry -W frontend/main.tsx)
expect "a frontend file changed: the frontend is built again" "$out" "npm run --silent build" "cmake --build" -- "setup.sh" "cmake -S"
out=$(dry -W scripts/setup.sh)
expect "the setup script changed: setup runs again" "$out" "scripts/setup.sh" -- "cmake -S"
out=$(dry VORN_SERVER=http://127.0.0.1:9)
expect "the server setting changed: configure and frontend again" "$out" "cmake -S . -B $rb" "VORN_UPDATER_SERVER=http://127.0.0.1:9" "npm run --silent build" -- "setup.sh"
touch "$rb/setup.stamp" && touch "$rb/frontend.stamp" "$rb/CMakeCache.txt"
out=$(dry VORN_SERVER=http://127.0.0.1:9)
expect "the same setting once built: nothing more" "$out" "cmake --build" -- "setup.sh" "npm run" "cmake -S"
