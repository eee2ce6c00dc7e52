#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with its own gnome-keyring,
# its login keyring unlocked with an empty password. When that cannot be set
# up, the command still runs with VORN_SECRET_SERVICE_SKIP saying why.
set -uo pipefail
if [ -z "${VORN_PRIVATE_BUS:-}" ]; then
  if ! command -v dbus-run-session >/dev/null; then
    VORN_SECRET_SERVICE_SKIP="dbus-run-session is not installed" exec "$@"
  fi
  exec env VORN_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
if ! command -v gnome-keyring-daemon >/dev/null; then
  VORN_SECRET_SERVICE_SKIP="gnome-keyring-daemon is not installed" exec "$@"
fi
home=$(mktemp -d /tmp/vorn-keyring-XXXXXX)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A lone newline is the empty password (the daemon drops the line end).
if ! out=$(printf '\n' | gnome-keyring-daemon --unlock --components=secrets 2>&1); then
  VORN_SECRET_SERVICE_SKIP="gnome-keyring-daemon did not start: $out" "$@"
  exit $?
fi
eval "$(printf '%s\n' "$out" | grep -E '^[A-Z_]+=' | sed 's/^/export /')"
# Until the daemon holds its bus name, a call to the service would have the bus
# start a second daemon, whose login keyring is locked: every save would then
# wait on a password prompt that nobody can answer. Asking for the owner starts nothing.
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 600); do owned && break; sleep 0.1; done
if ! owned; then
  VORN_SECRET_SERVICE_SKIP="gnome-keyring-daemon did not take the secret service's bus name" "$@"
  exit $?
fi
# The unlocked login keyring must be the default collection, or saving would prompt.
alias=$(dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
  org.freedesktop.Secret.Service.ReadAlias string:default 2>&1)
locked=$(dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets/collection/login \
  org.freedesktop.DBus.Properties.Get string:org.freedesktop.Secret.Collection string:Locked 2>&1)
if ! printf '%s' "$alias" | grep -q 'collection/login' || ! printf '%s' "$locked" | grep -q 'boolean false'; then
  VORN_SECRET_SERVICE_SKIP="the keyring has no unlocked default collection: $alias $locked" "$@"
  exit $?
fi
"$@"
