#!/usr/bin/env bash
# The window tests' own display and session bus.
exec "$(dirname "$0")/../window/with-display.sh" "$@"
