#!/usr/bin/env bash
# screenshot.sh EXE PNG [example]: starts the program, photographs its window once it is
# up, then closes it. With "example", the window shows example settings and a database
# file made for the picture in the Wine prefix, all removed afterwards. Runs inside
# wine-session.sh.
set -euo pipefail
exe=$1 png=$2 example=${3:-}
wine="$(dirname "$0")/wine"
key='HKCU\Software\Corvenna\Quillora'
if [ "$example" = example ]; then
    docs="$WINEPREFIX/drive_c/users/Public/Documents"
    mkdir -p "$docs"
    head -c 1572864 /dev/zero > "$docs/Orders.mdb"
    touch -d '2026-03-04 09:30' "$docs/Orders.mdb"
    "$wine" reg delete "$key" /f >/dev/null 2>&1 || true
    "$wine" reg add "$key" /v AccessPath /d 'C:\Program Files\Microsoft Office\Office16\MSACCESS.EXE' /f >/dev/null
    "$wine" reg add "$key" /v CurrentDataBase /d 'C:\users\Public\Documents\Orders.mdb' /f >/dev/null
    "$wine" reg add "$key" /v RunAsRunTime /d 1 /f >/dev/null
fi
"$wine" "$exe" &
pid=$!
for _ in $(seq 1 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Quillora"' && break
    sleep 0.1
done
sleep 1
# The window with its frame, as xwininfo places it on the screen.
geometry=$(xwininfo -root -tree | grep '"Quillora"' | head -n 1 | grep -o '[0-9]*x[0-9]*+[0-9-]*+[0-9-]*' | head -n 1)
import -window root -crop "$geometry" +repage "$png"
echo "Screenshot of the window: $png"
"$wine" taskkill /im "$(basename "$exe")" >/dev/null 2>&1 || true
timeout 20 tail --pid=$pid -f /dev/null || kill $pid 2>/dev/null || true
if [ "$example" = example ]; then
    "$wine" reg delete "$key" /f >/dev/null 2>&1 || true
    rm -f "$docs/Orders.mdb"
fi
