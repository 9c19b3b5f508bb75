#!/usr/bin/env bash
# Installs what building, running and testing Quillora need on Debian 12, as root: the
# packages that are missing, at the versions Debian's archive serves. It never upgrades,
# downgrades, replaces or removes a package the machine already has. With --release, only
# what building and checking a release needs (scripts/toolchain.recorded, and the
# packages that decide the release's bytes, scripts/toolchain.lock): a missing locked one
# is asked for by name at its locked version, or, where the archive no longer serves that
# version, at the archive's, saying so. Quick when nothing is missing; as another user,
# it says what is missing and fails.
set -euo pipefail
lock="$(cd "$(dirname "$0")" && pwd)/toolchain.lock"
recorded="$(cd "$(dirname "$0")" && pwd)/toolchain.recorded"

packages=(cmake make g++ g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
          wine wine32:i386 wine64 fonts-wine xvfb xauth imagemagick x11-utils locales
          fonts-wqy-microhei fonts-lohit-deva fonts-tlwg-loma-ttf fonts-dejavu-core python3-fonttools
          msitools wixl osslsigncode openssl zip unzip
          python3 faketime diffoscope-minimal nodejs fuse3 python3-fusepy)
release=0
case ${1:-} in
    --release)
        # The rest of what a release build uses, which shapes no byte: as the archive has it.
        release=1 packages=(git openssl unzip diffoscope-minimal)
        mapfile -t -O 4 packages < <(sed 's/#.*//' "$recorded" | awk 'NF == 1 { print $1 }') ;;
    '') ;;
    *) echo "usage: $0 [--release]" >&2; exit 2 ;;
esac
installed() { dpkg-query -W -f='${db:Status-Abbrev}\n' "$1" 2>/dev/null | grep -q '^ii'; }
missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
# A release: the locked packages that are missing, by name at the locked version. One
# the machine has at another version stays as it is; verify-release.sh names it.
locked=() named=()
if [ $release = 1 ]; then
    while read -r p v; do
        installed "$p" && continue
        locked+=("$p=$v")
        named+=("${p%%:*}")
    done < <(sed 's/#.*//' "$lock" | awk 'NF == 2')
fi
# A package named both ways is asked for once, at the locked version.
for p in "${named[@]}"; do
    for i in "${!missing[@]}"; do [ "${missing[$i]%%:*}" != "$p" ] || unset 'missing[i]'; done
done
missing=("${missing[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#locked[@]} -eq 0 ] && exit 0

if [ "$(id -u)" != 0 ]; then
    echo "setup.sh: these packages are missing; run 'bash $0${1:+ $1}' as root:" >&2
    printf '  %s\n' "${missing[@]}" "${locked[@]}" >&2
    exit 1
fi
[ $release = 1 ] || dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
# A locked version the archive no longer serves: the archive's version, said so.
wanted=()
for pv in "${locked[@]}"; do
    if apt-cache show "$pv" >/dev/null 2>&1; then
        wanted+=("$pv")
    else
        echo "setup.sh: Debian's archive no longer serves ${pv%%=*} ${pv#*=}, the locked version; installing the archive's version, so the release may differ from one built with the lock's."
        wanted+=("${pv%%=*}")
    fi
done
wanted+=("${missing[@]}")
echo "Installing: ${wanted[*]}"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-remove "${wanted[@]}" >/dev/null
