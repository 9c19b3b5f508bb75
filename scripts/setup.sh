#!/usr/bin/env bash
# Installs what building, running and testing Quillora need on Debian 12, as root.
# Quick when everything is already there.
set -euo pipefail

packages=(cmake make g++ g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
          wine wine32:i386 wine64 fonts-wine xvfb xauth imagemagick x11-utils locales
          fonts-wqy-microhei fonts-lohit-deva fonts-tlwg-loma-ttf fonts-dejavu-core python3-fonttools
          msitools wixl osslsigncode openssl zip unzip
          python3 faketime diffoscope-minimal nodejs fuse3 python3-fusepy)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
