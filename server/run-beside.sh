#!/usr/bin/env bash
# Runs a program with vorn-server beside it on loopback, unless a server already answers
# at that address or the address is not a local one; stops the server it started.
#   run-beside.sh BUILD_DIR SERVER_ADDRESS PROGRAM [ARGS...]
set -uo pipefail
build=$1 address=$2
shift 2

hostport=${address#http://}
hostport=${hostport%%/*}
host=${hostport%:*}
port=${hostport##*:}
[ "$port" = "$hostport" ] && port=80
server_pid=""
if [[ "$address" == http://* ]] && { [ "$host" = 127.0.0.1 ] || [ "$host" = localhost ]; }; then
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    state="$build/vorn-server"
    mkdir -p "$state/data" "$state/updates"
    "$build/server/vorn-server" --data "$state/data" --updates "$state/updates" \
      --listen "127.0.0.1:$port" >"$state/server.log" 2>&1 &
    server_pid=$!
    trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null' EXIT
    for _ in $(seq 50); do
      (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
      kill -0 "$server_pid" 2>/dev/null || { echo "vorn-server did not start; see $state/server.log" >&2; server_pid=""; break; }
      sleep 0.1
    done
  fi
fi
"$@"
