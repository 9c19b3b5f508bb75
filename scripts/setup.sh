#!/usr/bin/env bash
# Installs what building, running and testing Quillora need on Debian 12, as root, and
# the release's toolchain at the versions scripts/toolchain.lock names (downgrading or
# upgrading a package where the machine has another version). With --release, only what
# building and checking a release needs. Quick when everything is already there; as
# another user, it says what is missing and fails.
set -euo pipefail
lock="$(cd "$(dirname "$0")" && pwd)/toolchain.lock"

packages=(cmake make g++ g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
          wine wine32:i386 wine64 fonts-wine xvfb xauth imagemagick x11-utils locales
          fonts-wqy-microhei fonts-lohit-deva fonts-tlwg-loma-ttf fonts-dejavu-core python3-fonttools
          msitools wixl osslsigncode openssl zip unzip
          python3 faketime diffoscope-minimal nodejs fuse3 python3-fusepy)
case ${1:-} in
    --release) packages=(git openssl unzip diffoscope-minimal) ;;
    '') ;;
    *) echo "usage: $0 [--release]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The locked versions (package=version), and a Multi-Arch: same library's other
# architectures at the same version, as dpkg requires.
locked=()
while read -r p v; do
    [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' "$p" 2>/dev/null)" = "ii  $v" ] && continue
    locked+=("$p=$v")
    for other in $(dpkg-query -W -f='${binary:Package}\n' "${p%%:*}" 2>/dev/null); do
        [ "$other" = "$p" ] || [ "${p#*:}" = "$p" ] || [ "${other#*:}" = "$other" ] || locked+=("$other=$v")
    done
done < <(sed 's/#.*//' "$lock" | awk 'NF == 2')
[ ${#missing[@]} -eq 0 ] && [ ${#locked[@]} -eq 0 ] && exit 0

if [ "$(id -u)" != 0 ]; then
    echo "setup.sh: these packages are missing or not at the locked version; run 'bash $0${1:+ $1}' as root:" >&2
    printf '  %s\n' "${missing[@]}" "${locked[@]}" >&2
    exit 1
fi
[ "${1:-}" = --release ] || dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# A locked version that Debian's archive no longer serves stops a release (release.sh
# names it), not the rest of the set-up.
if [ ${#locked[@]} -gt 0 ]; then
    echo "Installing the locked toolchain: ${locked[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-remove --allow-downgrades "${locked[@]}" >/dev/null || {
        echo "setup.sh: apt-get could not install the locked versions above; a release needs them, or a newer lock (see the README, Checking a release)." >&2
        [ "${1:-}" != --release ] || exit 1
    }
fi
