#!/usr/bin/env bash
# Builds and runs the start-up benchmark under Wine on a virtual display: time from
# process start until the window is ready for input and private memory after start-up,
# quillora.exe against a bare Win32 program built with the same flags (medians over
# several rounds, with the ratios), and the size of quillora.exe.
# Usage: scripts/bench.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cd "$root"

# The shipped 32-bit program is always built, for its size. Where the kernel cannot
# run 32-bit Wine, the 64-bit build of the same sources is the one measured.
cmake --preset windows >/dev/null
cmake --build --preset windows --target quillora startup_bench
preset=windows
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    preset=windows64
    cmake --preset windows64 >/dev/null
    cmake --build --preset windows64 --target quillora startup_bench
fi
echo "Measuring the $preset build."
mkdir -p "build/$preset"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash scripts/wine-session.sh "build/$preset" \
    timeout 900 scripts/wine "build/$preset/bench/startup_bench.exe" "$@"
