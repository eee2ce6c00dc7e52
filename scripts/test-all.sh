#!/usr/bin/env bash
# Builds and runs every suite, then prints one closing line "N passed, N failed" (and
# ", N skipped" when a test was skipped). `make test` sets this machine up for every
# test first, so a skipped test also counts as failed.
set -uo pipefail
cd "$(dirname "$0")/.."
out=test-output
mkdir -p "$out"
build=${BUILD:-build}
jobs=${JOBS:-$(nproc)}
passed=0
failed=0
skipped=0

count() { # suite passed failed [skipped]
  local skips=${4:-0}
  if [ "$skips" -gt 0 ]; then
    echo "== $1: $2 passed, $3 failed, $skips skipped (counted as failed)"
  else
    echo "== $1: $2 passed, $3 failed"
  fi
  passed=$((passed + $2)); failed=$((failed + $3 + skips)); skipped=$((skipped + skips))
}

# A step that is not a counted suite (build, type check) counts once.
step() { # name command...
  local name=$1; shift
  if "$@" >"$out/$name.log" 2>&1; then count "$name" 1 0; return 0; fi
  tail -n 60 "$out/$name.log"; count "$name" 0 1; return 1
}

step typecheck npm run --silent typecheck
step layering node scripts/checkLayering.mjs
step lint npx eslint --cache --cache-location "$out/eslint-cache" frontend e2e scripts bench tools vite.config.ts eslint.config.js
step format scripts/format.sh --check
step frontend-build npx vite build --logLevel warn

# Vitest
npx vitest run --reporter=default --reporter=json --outputFile="$out/vitest.json" >"$out/vitest.log" 2>&1
vitest_rc=$?
if [ -f "$out/vitest.json" ]; then
  read -r vp vf vs < <(node scripts/countResults.mjs vitest "$out/vitest.json" || echo 0 1 0)
  [ "$vitest_rc" -ne 0 ] && [ "$vf" -eq 0 ] && vf=1
  [ "$vf" -gt 0 ] && grep -E 'FAIL|Error|✗|×' "$out/vitest.log" | head -n 40
  [ "$vs" -gt 0 ] && grep -E '↓|skipped|todo' "$out/vitest.log" | head -n 20
  count vitest "$vp" "$vf" "$vs"
else
  tail -n 40 "$out/vitest.log"; count vitest 0 1
fi

# Native build and ctest (the real-window tests carry the label "window"). Every setting
# is its default, whatever an earlier configure of this folder left in its cache.
settings="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_DEV_SERVER=OFF -UVORN_UPDATER_SERVER -UVORN_UPDATER_PUBKEY"
settings+=" -UVORN_DIST_DIR -UVORN_DEV_SERVER_URL"
if step native-build bash -c "cmake -S . -B '$build' $settings && cmake --build '$build' -j '$jobs'"; then
  (cd "$build" && ctest -j "$jobs" --output-on-failure --output-junit ../$out/ctest.xml) >"$out/ctest.log" 2>&1
  if [ -f "$out/ctest.xml" ]; then
    read -r cp cf cs < <(node scripts/countResults.mjs junit "$out/ctest.xml" || echo 0 1 0)
    [ "$cf" -gt 0 ] && grep -E 'Failed|FAILED|\*\*\*' "$out/ctest.log" | head -n 40
    [ "$cs" -gt 0 ] && grep -E 'Skipped|SKIPPED' "$out/ctest.log" | head -n 20
    count ctest "$cp" "$cf" "$cs"
  else
    tail -n 40 "$out/ctest.log"; count ctest 0 1
  fi
fi

# Browser tests in headless chromium
if [ -f e2e/run.mjs ]; then
  node e2e/run.mjs >"$out/e2e.log" 2>&1
  e2e_rc=$?
  line=$(grep -E '^e2e: [0-9]+ passed, [0-9]+ failed' "$out/e2e.log" | tail -n 1)
  if [ -n "$line" ]; then
    ep=$(echo "$line" | sed -E 's/^e2e: ([0-9]+) passed, ([0-9]+) failed.*/\1/')
    ef=$(echo "$line" | sed -E 's/^e2e: ([0-9]+) passed, ([0-9]+) failed.*/\2/')
    [ "$e2e_rc" -ne 0 ] && [ "$ef" -eq 0 ] && ef=1
    [ "$ef" -gt 0 ] && tail -n 40 "$out/e2e.log"
    count e2e "$ep" "$ef"
  else
    tail -n 40 "$out/e2e.log"; count e2e 0 1
  fi
fi

if [ "$skipped" -gt 0 ]; then
  echo "$passed passed, $failed failed, $skipped skipped"
else
  echo "$passed passed, $failed failed"
fi
[ "$failed" -eq 0 ]
