#!/usr/bin/env bash
# wine-session.sh BUILD_DIR COMMAND...
# Runs COMMAND with the build tree's Wine prefix and one persistent wineserver, under
# the current X display (start it under xvfb-run when there is none).
set -euo pipefail
source "$(dirname "$0")/wine-env.sh" "$1"
shift
quillora_prefix
quillora_slow_drive
trap quillora_slow_drive_off EXIT
wineserver -p
"$QUILLORA_WINE" cmd /c exit 0
status=0
"$@" || status=$?
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
exit $status
