#!/usr/bin/env bash
# The closing count of `make test` sees skipped tests in every suite's results.
# Usage: count_results_test.sh <source dir>
set -uo pipefail
src=$1
tmp=$(mktemp -d /tmp/vorn-count-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
count() { node "$src/scripts/countResults.mjs" "$@"; }

cat >"$tmp/ctest.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux-c++" tests="7" failures="1" disabled="0" skipped="2" hostname="" time="0" timestamp="2026-12-16T02:00:00">
	<testcase name="SecretService.TokenRoundTrip" classname="SecretService.TokenRoundTrip" time="0.1" status="notrun"><skipped/></testcase>
</testsuite>
XML
[ "$(count junit "$tmp/ctest.xml")" = "4 1 2" ] || fail "ctest: $(count junit "$tmp/ctest.xml")"
echo "ok   ctest results count skipped tests apart from passed ones"

cat >"$tmp/vitest.json" <<'JSON'
{"numPassedTests": 5, "numFailedTests": 1, "numPendingTests": 2, "numTodoTests": 1, "numTotalTestSuites": 3,
 "testResults": [{"status": "failed", "assertionResults": []}, {"status": "passed", "assertionResults": [{}]}]}
JSON
[ "$(count vitest "$tmp/vitest.json")" = "5 2 3" ] || fail "vitest: $(count vitest "$tmp/vitest.json")"
echo "ok   vitest results count skipped and todo tests, and a file that failed to load"

printf '<nothing/>' >"$tmp/bad.xml"
! count junit "$tmp/bad.xml" >/dev/null 2>&1 || fail "a result file without a suite was counted"
echo "ok   a result file without a suite is an error"
