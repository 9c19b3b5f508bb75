#!/usr/bin/env bash
# package.sh EXE NOTICES VERSION OUTDIR: makes Quillora-VERSION.msi and
# Quillora-VERSION.zip in OUTDIR from the program EXE (signed or not) and the notices
# file NOTICES. The release builds them through here, and scripts/verify-release.sh
# builds them again around a received signed program. Every time they hold is
# SOURCE_DATE_EPOCH, which must be set.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 EXE NOTICES VERSION OUTDIR" >&2; exit 2; }
exe=$1 notices=$2 version=$3 outdir=$4
root=$(cd "$(dirname "$0")/.." && pwd)
: "${SOURCE_DATE_EPOCH:?package.sh needs SOURCE_DATE_EPOCH, the time to write into the files}"
export TZ=UTC0

mkdir -p "$outdir"
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
bash "$root/scripts/msi.sh" "$exe" "$version" x86 "$files/Quillora-$version.msi" "$notices"
cp "$exe" "$files/quillora.exe"
cp "$notices" "$files/THIRD-PARTY-NOTICES.txt"
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$root/installer/INSTALL.txt" >"$files/INSTALL.txt"
# The archive's entries carry the files' times and modes: the commit's time, and the
# same mode whatever the umask.
chmod 644 "$files/quillora.exe" "$files/INSTALL.txt" "$files/THIRD-PARTY-NOTICES.txt"
touch -d "@$SOURCE_DATE_EPOCH" "$files/quillora.exe" "$files/INSTALL.txt" "$files/THIRD-PARTY-NOTICES.txt"
(cd "$files" && zip -q -X -D "Quillora-$version.zip" quillora.exe INSTALL.txt THIRD-PARTY-NOTICES.txt)
mv "$files/Quillora-$version.msi" "$files/Quillora-$version.zip" "$outdir/"
