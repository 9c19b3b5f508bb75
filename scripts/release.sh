#!/usr/bin/env bash
# release.sh [OUTDIR]: builds the release of the shipped 32-bit program into OUTDIR
# (build/release by default): Quillora-<version>.msi, the Windows Installer package, and
# Quillora-<version>.zip, the program with a short text on installing, presetting and
# removing it. The version is the one of the program's version resource, as its window
# shows it: file version 1.7.0.510 is release 1.7.510.
#
# With QUILLORA_SIGN_PFX (a PKCS#12 certificate) and QUILLORA_SIGN_PASSWORD_FILE (a file
# holding its password) the program is signed before it goes into the package and the
# archive, and then the package is signed; QUILLORA_SIGN_TIMESTAMP_URL adds an RFC 3161
# timestamp. Without them the release is unsigned, and says so. Files are made in a
# folder of their own and moved into OUTDIR only when all of them are done.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/release}")

fail() { echo "release.sh: $*" >&2; exit 1; }
rc="$root/ui/resources/quillora.rc"
version=$(sed -nE 's/^FILEVERSION[[:space:]]+([0-9]+),[[:space:]]*([0-9]+),[[:space:]]*[0-9]+,[[:space:]]*([0-9]+)[[:space:]]*$/\1.\2.\3/p' "$rc")
[ -n "$version" ] || fail "no FILEVERSION a, b, c, d line in $rc"
msi="Quillora-$version.msi" zip="Quillora-$version.zip"
# A failed run leaves no release of this version behind, not even an older one.
rm -f "$out/$msi" "$out/$zip"

pfx=${QUILLORA_SIGN_PFX:-}
passfile=${QUILLORA_SIGN_PASSWORD_FILE:-}
url=${QUILLORA_SIGN_TIMESTAMP_URL:-}
if [ -n "$pfx$passfile" ]; then
    [ -n "$pfx" ] || fail "QUILLORA_SIGN_PASSWORD_FILE is set but QUILLORA_SIGN_PFX, the certificate, is not"
    [ -n "$passfile" ] || fail "QUILLORA_SIGN_PFX is set but QUILLORA_SIGN_PASSWORD_FILE, the file with its password, is not"
    [ -r "$pfx" ] || fail "cannot read the certificate QUILLORA_SIGN_PFX=$pfx"
    [ -r "$passfile" ] || fail "cannot read the password file QUILLORA_SIGN_PASSWORD_FILE=$passfile"
elif [ -n "$url" ]; then
    fail "QUILLORA_SIGN_TIMESTAMP_URL is set but there is no certificate to sign with (QUILLORA_SIGN_PFX)"
fi

bash "$root/scripts/setup.sh"
cd "$root"

cmake --preset windows >/dev/null
cmake --build --preset windows --target quillora
bash scripts/check-exe.sh build/windows/app/quillora.exe

mkdir -p "$out"
stage=$(mktemp -d "$out/.release.XXXXXX")
trap 'rm -rf "$stage"' EXIT

cp build/windows/app/quillora.exe "$stage/quillora.exe"
[ -z "$pfx" ] || bash scripts/sign.sh "$stage/quillora.exe"
bash scripts/msi.sh "$stage/quillora.exe" "$version" x86 "$stage/$msi"
[ -z "$pfx" ] || bash scripts/sign.sh "$stage/$msi"
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' installer/INSTALL.txt >"$stage/INSTALL.txt"
(cd "$stage" && zip -q -X "$zip" quillora.exe INSTALL.txt)
mv "$stage/$msi" "$stage/$zip" "$out/"

echo "Quillora $version, 32-bit:"
for f in "$msi" "$zip"; do
    echo "  $out/$f ($(stat -c %s "$out/$f") bytes)"
done
if [ -n "$pfx" ]; then
    echo "Signed with the certificate in $pfx${url:+, timestamped by $url}."
else
    echo "UNSIGNED: no certificate given (set QUILLORA_SIGN_PFX and QUILLORA_SIGN_PASSWORD_FILE to sign)."
fi
