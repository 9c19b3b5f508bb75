#!/usr/bin/env bash
# screenshot.sh EXE PNG: starts the program, photographs the display once its window
# is up, then closes it. Runs inside wine-session.sh.
set -euo pipefail
exe=$1 png=$2
"$(dirname "$0")/wine" "$exe" &
pid=$!
for _ in $(seq 1 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Quillora"' && break
    sleep 0.1
done
sleep 1
import -window root "$png"
echo "Screenshot of the window: $png"
"$(dirname "$0")/wine" taskkill /im quillora.exe >/dev/null 2>&1 || true
timeout 20 tail --pid=$pid -f /dev/null || kill $pid 2>/dev/null || true
