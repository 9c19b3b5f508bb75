#!/usr/bin/env bash
# Builds and runs the start-up benchmark under Wine on a virtual display: time from
# process start until the window is ready for input and private memory once the window
# is drawn, quillora.exe against a bare Win32 program built with the same flags and
# against the floor of its window, with the side picture and without (medians over
# several rounds, with the ratios), and the size of quillora.exe.
# Usage: scripts/bench.sh [--preset windows|windows64] [ROUNDS [EARLIER_QUILLORA_EXE]]
# Without --preset it measures the 32-bit build where this machine runs 32-bit Wine,
# and the 64-bit build otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
    echo "Usage: scripts/bench.sh [--preset windows|windows64] [ROUNDS [EARLIER_QUILLORA_EXE]]" >&2
    exit 2
}
preset=
if [ "${1:-}" = --preset ]; then
    [ $# -ge 2 ] || usage
    preset=$2
    shift 2
fi
wine32=yes
/usr/lib/wine/wine --version >/dev/null 2>&1 || wine32=no
case "$preset" in
"") [ $wine32 = yes ] && preset=windows || preset=windows64 ;;
windows)
    [ $wine32 = yes ] || { echo "This machine cannot run 32-bit Wine: use --preset windows64." >&2; exit 2; } ;;
windows64) ;;
*) usage ;;
esac
bash "$root/scripts/setup.sh"
cd "$root"

# The shipped 32-bit program is always built, for its size.
cmake --preset windows >/dev/null
cmake --build --preset windows --target quillora
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target quillora startup_bench
echo "Measuring the $preset build."
mkdir -p "build/$preset"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash scripts/wine-session.sh "build/$preset" \
    timeout 900 scripts/wine "build/$preset/bench/startup_bench.exe" "$@"
