#!/usr/bin/env bash
# Runs a test program on its own virtual X display with its own session bus.
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
export NO_AT_BRIDGE=1
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" dbus-run-session -- "$@"
