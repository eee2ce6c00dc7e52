#!/usr/bin/env bash
# The program under Xvfb: a probe page (served instead of the frontend)
# invokes file commands inside and outside their scopes, lets a foreign page
# try the bridge, then runs a full update from a loopback server: manifest,
# signed package, download progress, install, restart into the new version.
# Usage: run.sh <source dir> <services probe program>
set -uo pipefail
src=$1 probe=$2
fail() { echo "FAIL: $*"; exit 1; }
for tool in minisign xvfb-run dbus-run-session python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

tmp=$(mktemp -d /tmp/vorn-probe-XXXXXX)
trap 'kill ${server_pid:-} 2>/dev/null; rm -rf "$tmp"' EXIT
home=$tmp/home
mkdir -p "$home/Vorn" "$home/Desktop" "$tmp/srv/vorn" "$tmp/install"
# A free loopback port for this run, so parallel runs never meet each other's server.
port=$(python3 -c "import socket;s=socket.socket();s.bind(('127.0.0.1',0));print(s.getsockname()[1])")
cp -r "$src/tests/services_window/probe" "$tmp/probe"
sed -i "s#http://127.0.0.1:47391/#http://127.0.0.1:$port/#" "$tmp/probe/index.html"
printf '{"format":"vorn-world"}' >"$home/Desktop/gift.vorn"
printf 'secret' >"$home/notes.txt"

# A key made for this run; the program is told its public half.
minisign -G -W -p "$tmp/test.pub" -s "$tmp/test.key" >/dev/null || fail "cannot make a signing key"
export VORN_PROBE_PAGE=$tmp/probe/index.html
export VORN_PROBE_UPDATER_SERVER=http://127.0.0.1:$port
VORN_PROBE_UPDATER_PUBKEY=$(base64 -w0 "$tmp/test.pub")
export VORN_PROBE_UPDATER_PUBKEY
cp "$probe" "$tmp/install/vorn"

# The new version: a program that notes it ran.
cat >"$tmp/srv/vorn-9.9.9" <<'PKG'
#!/bin/sh
echo "new version running" >"$HOME/Vorn/restarted.txt"
PKG
minisign -S -s "$tmp/test.key" -m "$tmp/srv/vorn-9.9.9" -x "$tmp/pkg.minisig" -t "vorn 9.9.9" >/dev/null || fail "cannot sign"
signature=$(base64 -w0 "$tmp/pkg.minisig")
cat >"$tmp/srv/vorn/latest.json" <<JSON
{"version":"9.9.9","notes":"Probe release","pub_date":"2026-12-15T12:00:00Z",
 "platforms":{"linux-x86_64":{"url":"http://127.0.0.1:$port/vorn-9.9.9","signature":"$signature"}}}
JSON
cp "$src/tests/services_window/foreign.html" "$tmp/srv/foreign.html"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$tmp/srv" >"$tmp/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do python3 -c "import socket;socket.create_connection(('127.0.0.1',$port),1)" 2>/dev/null && break; sleep 0.1; done
kill -0 "$server_pid" 2>/dev/null || { cat "$tmp/server.log"; fail "the update server could not listen on 127.0.0.1:$port"; }

HOME=$home timeout 180 xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- "$tmp/install/vorn" >"$tmp/vorn.log" 2>&1
rc=$?
[ "$rc" -eq 124 ] && { tail -20 "$tmp/vorn.log"; fail "the program did not finish"; }

results=$home/Vorn/probe.json
[ -f "$results" ] || { tail -20 "$tmp/vorn.log"; fail "the probe page wrote no results"; }
cat "$results"; echo
python3 - "$results" "$home" <<'PY' || exit 1
import json, sys
r = json.load(open(sys.argv[1])); home = sys.argv[2]
checks = [
  ("a world file anywhere reads as text", r["worldAnywhere"] == {"ok": True, "value": '{"format":"vorn-world"}'}),
  ("a text file in the home folder is refused", not r["textOutside"]["ok"] and r["textOutside"]["error"].startswith("forbidden path")),
  ("a path climbing out of the library is refused", not r["climbOut"]["ok"] and "forbidden path" in r["climbOut"]["error"]),
  ("a library folder can be made", r["mkdirLibrary"]["ok"]),
  ("an unknown command is not found", not r["unknown"]["ok"] and "not found" in r["unknown"]["error"]),
  ("a message without the page's key is refused", "error" in r["guessedKey"]),
  ("no page of another origin reached the bridge", str(r.get("foreign", "refused")).startswith("refused")),
  ("the window reports its fullscreen state", r["fullscreen"] == {"ok": True, "value": False}),
  ("the check finds 9.9.9", r["check"]["ok"] and r["check"]["value"]["version"] == "9.9.9" and r["check"]["value"]["currentVersion"] == "0.0.1-alpha-3"),
  ("the download reports Started, Progress and Finished", r.get("downloadEvents", [])[:1] == ["Started"] and "Progress" in r.get("downloadEvents", []) and r["downloadEvents"][-1] == "Finished"),
  ("the signed package installs", r.get("install", {}).get("ok") is True),
]
bad = [name for name, ok in checks if not ok]
for name, ok in checks: print(("ok   " if ok else "FAIL ") + name)
sys.exit(1 if bad else 0)
PY
grep -qF "vorn: refused to load a page of http://127.0.0.1:$port" "$tmp/vorn.log" ||
  { tail -20 "$tmp/vorn.log"; fail "the shell did not refuse the page of another origin"; }
echo "ok   the shell refuses to load a page of another origin"
cmp -s "$tmp/install/vorn" "$tmp/srv/vorn-9.9.9" || fail "the installed program is not the new version"
[ -f "$home/Vorn/restarted.txt" ] || { tail -20 "$tmp/vorn.log"; fail "the program did not restart into the new version"; }
echo "ok   the program restarted into the new version"

# A page that listens for the close request and never answers: the window closes anyway.
cp "$probe" "$tmp/install/vorn"
printf 'close-unanswered' >"$home/Vorn/mode.txt"
HOME=$home timeout 120 xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- "$tmp/install/vorn" >"$tmp/vorn-close.log" 2>&1
[ $? -eq 124 ] && { tail -20 "$tmp/vorn-close.log"; fail "a page that does not answer keeps the window open"; }
grep -q '"ok":true' "$home/Vorn/close.json" 2>/dev/null || fail "the probe page did not listen for the close request"
echo "ok   an unanswered close request still closes the window"
echo "services window probe: passed"
