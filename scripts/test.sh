#!/usr/bin/env bash
# Builds both presets and runs every test: the platform-free unit tests natively with
# sanitizers, then the Windows build's unit, in-process and end-to-end tests under Wine
# on a virtual display, then the release's tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cd "$root"


cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native -j2

# The shipped 32-bit program is always built and checked. Where the kernel cannot run
# 32-bit Wine (or QUILLORA_NO_WINE32=1 makes the machine act so), its tests could not
# run, so only the program is built and the same sources built for 64-bit Windows run
# the tests.
cmake --preset windows >/dev/null
tests=windows
if [ "${QUILLORA_NO_WINE32:-}" != 1 ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    cmake --build --preset windows
else
    cmake --build --preset windows --target quillora
    tests=windows64
    cmake --preset windows64 >/dev/null
    cmake --build --preset windows64
fi
bash scripts/check-exe.sh build/windows/app/quillora.exe
mkdir -p "build/$tests"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash scripts/wine-session.sh "build/$tests" ctest --preset "$tests" -j2
# The release: its command, its package's tables, signing, and the package under Wine.
bash tests/release/release_test.sh
if [ "$tests" = windows64 ]; then
    echo "NOTE: this machine cannot run 32-bit Wine, so the tests of the shipped 32-bit"
    echo "build did not run; the 64-bit build of the same sources passed them instead."
fi
