#!/usr/bin/env bash
# Where the private memory of quillora.exe above its floor lies. Starts quillora.exe and
# floor_picture.exe in turn under Wine on a virtual display, waits until each window is
# drawn, and lists, mapping by mapping, the private (anonymous) kilobytes that Linux
# counts for each process: what Wine reports as the process's private memory. A file
# mapped by Wine (the program, a DLL) is named by its file: its private pages are those
# written or moved; an image whose sections do not start at page boundaries in the file
# is read whole into "other". [heap] is the heap of Wine's Unix side (fonts, GDI
# objects, X11); "other" the remaining regions (the Windows heaps, bitmaps, stacks).
# Usage: scripts/memory-map.sh [--preset windows|windows64] [OTHER.exe]
# OTHER.exe (another build of the program, say) replaces floor_picture.exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = --measure ]; then
    # Inside the Wine session: EXE... -> one "mapping kilobytes" file per program.
    shift
    out=$1
    shift
    index=0
    for exe in "$@"; do
        index=$((index + 1))
        exe=$(realpath "$exe")
        "$root/scripts/wine" "$exe" &
        started=$!
        sleep 4
        # The process that maps this very file: the one started here, or one that Wine
        # started for it (a 64-bit program started by the 32-bit loader).
        pid=
        for candidate in $(pgrep -f "$(basename "$exe")" || true); do
            grep -qF " $exe" "/proc/$candidate/maps" 2>/dev/null && pid=$candidate
        done
        [ -n "$pid" ] || { echo "$exe did not start" >&2; exit 1; }
        awk '/^[0-9a-f]+-[0-9a-f]+ /{
                 name = $6 ? $6 : "other"
                 sub(/.*\//, "", name)
             }
             /^Anonymous:/ && $2 > 0 { kb[name] += $2 }
             END { for (n in kb) print n, kb[n] }' "/proc/$pid/smaps" | LC_ALL=C sort >"$out/$index"
        kill "$pid"
        wait "$started" || true
    done
    exit 0
fi

preset=
if [ "${1:-}" = --preset ]; then
    preset=${2:?Usage: scripts/memory-map.sh [--preset windows|windows64] [OTHER.exe]}
    shift 2
fi
if [ -z "$preset" ]; then
    preset=windows
    /usr/lib/wine/wine --version >/dev/null 2>&1 || preset=windows64
fi
other=
[ $# -ge 1 ] && other=$(realpath "$1")
bash "$root/scripts/setup.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target quillora floor_picture >/dev/null
program="build/$preset/app/quillora.exe"
other=${other:-build/$preset/bench/floor_picture.exe}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash scripts/wine-session.sh "build/$preset" \
    timeout 300 bash scripts/memory-map.sh --measure "$out" "$program" "$other"
echo "Private kilobytes by mapping ($preset build), where they differ:"
echo "  $program"
echo "  against $other"
LC_ALL=C join -a1 -a2 -e0 -o 0,1.2,2.2 "$out/1" "$out/2" |
    awk '
        BEGIN { printf "%10s %10s %10s  %s\n", "program", "against", "difference", "mapping" }
        { ta += $2; tb += $3 }
        $2 != $3 { printf "%10d %10d %+10d  %s\n", $2, $3, $2 - $3, $1 }
        END { printf "%10d %10d %+10d  %s\n", ta, tb, ta - tb, "in all" }'
