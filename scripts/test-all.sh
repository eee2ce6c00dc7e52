#!/usr/bin/env bash
# Builds and runs every suite, then prints one closing line "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
out=test-output
mkdir -p "$out"
build=${BUILD:-build}
jobs=${JOBS:-$(nproc)}
passed=0
failed=0

count() { # suite passed failed
  echo "== $1: $2 passed, $3 failed"
  passed=$((passed + $2)); failed=$((failed + $3))
}

# A step that is not a counted suite (build, type check) counts once.
step() { # name command...
  local name=$1; shift
  if "$@" >"$out/$name.log" 2>&1; then count "$name" 1 0; return 0; fi
  tail -n 60 "$out/$name.log"; count "$name" 0 1; return 1
}

step typecheck npm run --silent typecheck
step layering node scripts/checkLayering.mjs
step frontend-build npx vite build --logLevel warn

# Vitest
npx vitest run --reporter=default --reporter=json --outputFile="$out/vitest.json" >"$out/vitest.log" 2>&1
vitest_rc=$?
if [ -f "$out/vitest.json" ]; then
  read -r vp vf < <(node -e 'const r=require(process.argv[1]);console.log(r.numPassedTests, r.numFailedTests + (r.numTotalTestSuites && r.testResults.filter(t=>t.status==="failed"&&t.assertionResults.length===0).length))' "$(pwd)/$out/vitest.json")
  [ "$vitest_rc" -ne 0 ] && [ "$vf" -eq 0 ] && vf=1
  [ "$vf" -gt 0 ] && grep -E 'FAIL|Error|✗|×' "$out/vitest.log" | head -n 40
  count vitest "$vp" "$vf"
else
  tail -n 40 "$out/vitest.log"; count vitest 0 1
fi

# Native build and ctest (the real-window tests carry the label "window")
if step native-build bash -c "cmake -S . -B '$build' -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build '$build' -j '$jobs'"; then
  (cd "$build" && ctest -j "$jobs" --output-on-failure --output-junit ../$out/ctest.xml) >"$out/ctest.log" 2>&1
  if [ -f "$out/ctest.xml" ]; then
    read -r cp cf < <(node -e 'const x=require("fs").readFileSync(process.argv[1],"utf8");const m=x.match(/<testsuite[^>]*>/)[0];const g=k=>+(m.match(new RegExp(k+"=\"(\\d+)\""))||[0,0])[1];console.log(g("tests")-g("failures")-g("skipped")-g("errors"), g("failures")+g("errors"))' "$out/ctest.xml")
    [ "$cf" -gt 0 ] && grep -E 'Failed|FAILED|\*\*\*' "$out/ctest.log" | head -n 40
    count ctest "$cp" "$cf"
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

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
