#!/usr/bin/env bash
# Builds Quillora and starts it under Wine: on the current display when there is one;
# otherwise on a virtual display, where it saves a screenshot and closes the program.
# With --screenshot PNG it always photographs the window on a virtual display, showing
# example settings, into PNG (the README's pictures are made so). Locales named after it
# (de_DE, pl_PL, ...; C for the machine's own) photograph the window in each of their
# languages, side by side.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shot=""
locales=()
if [ "${1:-}" = --screenshot ]; then
    [ -n "${2:-}" ] || { echo "usage: $0 [--screenshot PNG [LOCALE...]]" >&2; exit 2; }
    shot=$(realpath -m "$2")
    locales=("${@:3}")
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
if [ ${#locales[@]} -eq 0 ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        bash scripts/wine-session.sh build/$preset bash scripts/screenshot.sh "$exe" \
        "${shot:-$root/build/$preset/quillora.png}" ${shot:+example}
    exit 0
fi
# Wine takes the language from the locale; glibc may lack it, so it is compiled here.
export LOCPATH="$root/build/locales"
pictures=()
for locale in "${locales[@]}"; do
    [ "$locale" = C ] || [ -d "$LOCPATH/$locale.UTF-8" ] ||
        { mkdir -p "$LOCPATH" && localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8"; }
    pictures+=("build/$preset/quillora-$locale.png")
    LC_ALL=$locale.UTF-8 xvfb-run -a -s "-screen 0 1280x1024x24" \
        bash scripts/wine-session.sh build/$preset bash scripts/screenshot.sh "$exe" \
        "${pictures[-1]}" example
done
convert "${pictures[@]}" -background white -splice 8x0 +append -chop 8x0 +repage "$shot"
echo "The window in ${locales[*]}: $shot"
