#!/usr/bin/env bash
# Builds Quillora and starts it under Wine: on the current display when there is one;
# otherwise on a virtual display, where it saves a screenshot and closes the program.
# With --screenshot PNG it always photographs the window on a virtual display, showing
# example settings, into PNG (the README's picture is made so).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shot=""
if [ "${1:-}" = --screenshot ]; then
    [ -n "${2:-}" ] || { echo "usage: $0 [--screenshot PNG]" >&2; exit 2; }
    shot=$(realpath -m "$2")
fi
bash "$root/scripts/setup.sh"
cd "$root"
# The shipped program is the 32-bit build; where the kernel cannot run 32-bit Wine,
# the 64-bit build of the same sources is started instead.
preset=windows
/usr/lib/wine/wine --version >/dev/null 2>&1 || preset=windows64
cmake --preset $preset >/dev/null
cmake --build --preset $preset --target quillora
exe="$root/build/$preset/app/quillora.exe"

if [ -z "$shot" ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec bash scripts/wine-session.sh build/$preset scripts/wine "$exe"
fi
mkdir -p build/$preset "$(dirname "${shot:-$root}")"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash scripts/wine-session.sh build/$preset bash scripts/screenshot.sh "$exe" \
    "${shot:-$root/build/$preset/quillora.png}" ${shot:+example}
