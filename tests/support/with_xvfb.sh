#!/usr/bin/env bash
# Runs a command under a virtual X server of its own:
#   with_xvfb.sh <width>x<height>x<depth> <command> [arguments...]
# The server picks a free display itself and writes its number back once it takes connections, so
# programs started side by side never race for a display. The server ends with the command, whose
# status is the script's.
# -noreset: by default the server resets whenever its last client leaves and drops a client that
# connected just before the reset, so a program that closes its display and opens it again (SDL does on
# each start of its video) would now and then find no X server and quietly fall back to its off-screen
# driver and that driver's 1024x768 screen.
set -euo pipefail
screen=$1
shift
coproc XVFB { exec Xvfb -displayfd 1 -nolisten tcp -noreset -screen 0 "$screen" 2>/dev/null; }
server=$XVFB_PID
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
if ! read -r -t 30 display <&"${XVFB[0]}" || [[ ! $display =~ ^[0-9]+$ ]]; then
  echo "with_xvfb: the virtual X server did not start" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
