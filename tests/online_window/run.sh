#!/usr/bin/env bash
# The real program under Xvfb around the online probe page, with vorn-server on a free
# loopback port and the desktop's secret store in a private D-Bus session.
# Usage: run.sh <source dir> <page probe program> <vorn-server>
set -uo pipefail
src=$1 probe=$2 server=$3
fail() { echo "FAIL: $*"; exit 1; }

if [ "${VORN_ONLINE_INSIDE:-}" = 1 ]; then
  # inside the private session, whose HOME holds the keyring and the probe's Vorn folder
  [ -n "${VORN_SECRET_SERVICE_SKIP:-}" ] && fail "no secret store: $VORN_SECRET_SERVICE_SKIP"
  mkdir -p "$HOME/Vorn"
  HOME=$HOME VORN_PROBE_DIR=$VORN_ONLINE_TMP/page timeout "${PROBE_LIMIT:-300}" \
    xvfb-run -a -s "-screen 0 1280x900x24" "$probe" >"$VORN_ONLINE_TMP/vorn.log" 2>&1
  [ $? -eq 124 ] && { tail -20 "$VORN_ONLINE_TMP/vorn.log"; fail "the program did not finish"; }
  cp "$HOME/Vorn/online-probe.json" "$VORN_ONLINE_TMP/" 2>/dev/null
  exit 0
fi

for tool in xvfb-run dbus-run-session python3 node; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
tmp=$(mktemp -d /tmp/vorn-online-probe-XXXXXX)
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data"
"$server" --data "$tmp/data" --listen 127.0.0.1:0 >"$tmp/server.out" 2>"$tmp/server.log" &
server_pid=$!
address=""
for _ in $(seq 300); do
  address=$(sed -n 's/^vorn-server listening on //p' "$tmp/server.out" | head -n 1)
  [ -n "$address" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$tmp/server.log"; fail "vorn-server did not start"; }
  sleep 0.1
done
[ -n "$address" ] || fail "vorn-server printed no address"

(cd "$src" && VITE_VORN_SERVER=$address node --input-type=module -e "
import { build } from 'vite';
await build({ configFile: false, logLevel: 'warn', root: process.argv[1], base: './',
  build: { outDir: process.argv[2], emptyOutDir: true, assetsInlineLimit: 0 } });" "$src/tests/online_window/page" "$tmp/page") \
  >"$tmp/vite.log" 2>&1 || { tail -20 "$tmp/vite.log"; fail "page build"; }

VORN_ONLINE_INSIDE=1 VORN_ONLINE_TMP=$tmp "$src/tests/lib/with-secret-service.sh" "$0" "$src" "$probe" "$server" || exit 1
results=$tmp/online-probe.json
[ -f "$results" ] || { tail -20 "$tmp/vorn.log"; fail "the probe page wrote no results"; }
cat "$results"; echo
python3 - "$results" "$tmp/data" <<'PY' || exit 1
import json, os, sys
r = json.load(open(sys.argv[1])); data = sys.argv[2]
reports = os.path.join(data, "reports")
note = r.get("giftNote") or {}
checks = [
  ("no token is saved before signing in", r.get("loadedBefore") is None),
  ("signing in through the server page answers the user", r.get("signIn", {}).get("ok") is True and r["signIn"].get("user") == "ann"),
  ("the token is kept in the secret store", r.get("tokenStored") is True),
  ("the live connection says hello and the server names the user", r.get("sessionUser") == "ann"),
  ("a gift from bo arrives in the gifts folder with its note", r.get("giftFiles") == ["Harbour.vorn"] and note.get("from") == "bo" and note.get("to") == "ann" and note.get("message") == "A world for you."),
  ("the root hears of the new gift", r.get("heardFrom") == "bo"),
  ("ann gives a world and it moves out of the library", r.get("given", {}).get("ok") is True and r["given"].get("moved") is True and r.get("outgoing") == ["Bay.vorn"] and "Bay.vorn" not in (r.get("worldsAfterGiving") or [])),
  ("the outgoing copy goes once bo has it", r.get("outgoingAfter") == []),
  ("an issue report is sent and kept", r.get("report") == {"ok": True} and os.path.isdir(reports) and len(os.listdir(reports)) > 0),
  ("signing out removes the token from the secret store", r.get("signedOut") is True and r.get("tokenAfter") is None),
]
for name, ok in checks: print(("ok   " if ok else "FAIL ") + name)
if "error" in r: print("page error:", r["error"])
sys.exit(0 if all(ok for _, ok in checks) and "error" not in r else 1)
PY
