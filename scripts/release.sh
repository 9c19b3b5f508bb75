#!/usr/bin/env bash
# release.sh [OUTDIR]: builds the release of the shipped 32-bit program into OUTDIR
# (build/release by default):
#   Quillora-<version>.msi        the Windows Installer package
#   Quillora-<version>.zip        the program, INSTALL.txt and THIRD-PARTY-NOTICES.txt
#   Quillora-<version>.cdx.json   the parts list (CycloneDX 1.5)
#   THIRD-PARTY-NOTICES.txt       the notices of the runtime linked into the program
#   SHA256SUMS                    the checksums of these files, for sha256sum -c
# The version is the one of the program's version resource, as its window shows it:
# file version 1.7.0.510 is release 1.7.510.
#
# The release is built from a clean export of the commit checked out (a working tree
# with changes is refused), and every time it writes is the commit's time
# (SOURCE_DATE_EPOCH): the same commit gives the same bytes on any machine with the
# same Debian packages. scripts/verify-release.sh checks a release against that.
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

pfx=${QUILLORA_SIGN_PFX:-}
passfile=${QUILLORA_SIGN_PASSWORD_FILE:-}
url=${QUILLORA_SIGN_TIMESTAMP_URL:-}
# Relative to where the command was given, not to the folders it works in later.
[ -z "$pfx" ] || pfx=$(realpath -m "$pfx")
[ -z "$passfile" ] || passfile=$(realpath -m "$passfile")

cd "$root"
git rev-parse --verify -q HEAD >/dev/null || fail "$root is not a git checkout with a commit"
changes=$(git status --porcelain --untracked-files=normal)
[ -z "$changes" ] || fail "the working tree has changes that are not committed; a release is built from a commit only. Commit or stash them:
$changes"
commit=$(git rev-parse HEAD)
epoch=$(git log -1 --format=%ct HEAD)

version=$(git show HEAD:ui/resources/quillora.rc | sed -nE 's/^FILEVERSION[[:space:]]+([0-9]+),[[:space:]]*([0-9]+),[[:space:]]*[0-9]+,[[:space:]]*([0-9]+)[[:space:]]*$/\1.\2.\3/p')
[ -n "$version" ] || fail "no FILEVERSION a, b, c, d line in ui/resources/quillora.rc"
msi="Quillora-$version.msi" zip="Quillora-$version.zip" sbom="Quillora-$version.cdx.json"
notices=THIRD-PARTY-NOTICES.txt
# A failed run leaves no release of this version behind, not even an older one.
rm -f "$out/$msi" "$out/$zip" "$out/$sbom" "$out/$notices" "$out/SHA256SUMS"
if [ -n "$pfx$passfile" ]; then
    [ -n "$pfx" ] || fail "QUILLORA_SIGN_PASSWORD_FILE is set but QUILLORA_SIGN_PFX, the certificate, is not"
    [ -n "$passfile" ] || fail "QUILLORA_SIGN_PFX is set but QUILLORA_SIGN_PASSWORD_FILE, the file with its password, is not"
    [ -r "$pfx" ] || fail "cannot read the certificate QUILLORA_SIGN_PFX=$pfx"
    [ -r "$passfile" ] || fail "cannot read the password file QUILLORA_SIGN_PASSWORD_FILE=$passfile"
    export QUILLORA_SIGN_PFX=$pfx QUILLORA_SIGN_PASSWORD_FILE=$passfile
    # A wrong password fails now, not after the build.
    openssl pkcs12 -in "$pfx" -passin "file:$passfile" -noout 2>/dev/null ||
        fail "the password in QUILLORA_SIGN_PASSWORD_FILE does not open $pfx (wrong password, or not a PKCS#12 file)"
elif [ -n "$url" ]; then
    fail "QUILLORA_SIGN_TIMESTAMP_URL is set but there is no certificate to sign with (QUILLORA_SIGN_PFX)"
fi

bash "$root/scripts/setup.sh"

# Nothing of this machine goes into the files: the commit's time for every time, UTC,
# one locale, one umask.
export SOURCE_DATE_EPOCH=$epoch TZ=UTC LC_ALL=C.UTF-8 LANGUAGE=
umask 022
parts=(/usr/bin/python3 "$root/scripts/release_parts.py")

# The export of the commit and its build. A build of the same commit with the same
# toolchain is taken up again (it is the same build); any other is removed.
key=$(printf '%s\n%s\n' "$commit" "$("${parts[@]}" toolchain)" | sha256sum | cut -c1-16)
work="$root/build/release-build"
src="$work/$key"
find "$work" -mindepth 1 -maxdepth 1 ! -name "$key" -exec rm -rf {} + 2>/dev/null || true
if [ ! -f "$src/.exported" ]; then
    rm -rf "$src"
    mkdir -p "$src"
    git archive --format=tar "$commit" | tar -x -m -C "$src"
    touch "$src/.exported"
fi
(cd "$src" && cmake --preset windows >/dev/null && cmake --build --preset windows --target quillora)
built="$src/build/windows/app"
bash scripts/check-exe.sh "$built/quillora.exe"

mkdir -p "$out"
stage=$(mktemp -d "$out/.release.XXXXXX")
trap 'rm -rf "$stage"' EXIT

"${parts[@]}" notices "$built/quillora.map" "$stage/$notices"
cp "$built/quillora.exe" "$stage/quillora.exe"
[ -z "$pfx" ] || bash scripts/sign.sh "$stage/quillora.exe"
bash scripts/package.sh "$stage/quillora.exe" "$stage/$notices" "$version" "$stage"
[ -z "$pfx" ] || bash scripts/sign.sh "$stage/$msi"
"${parts[@]}" sbom "$built/quillora.map" "$stage/$sbom" --version "$version" --commit "$commit" \
    --epoch "$epoch" "$stage/quillora.exe" "$stage/$msi" "$stage/$zip" "$stage/$notices"
(cd "$stage" && sha256sum "$msi" "$zip" "$sbom" "$notices" >SHA256SUMS)
chmod 644 "$stage/$msi" "$stage/$zip" "$stage/$sbom" "$stage/$notices" "$stage/SHA256SUMS"
mv "$stage/$msi" "$stage/$zip" "$stage/$sbom" "$stage/$notices" "$stage/SHA256SUMS" "$out/"

echo "Quillora $version, 32-bit, from commit $commit ($(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S') UTC):"
for f in "$msi" "$zip" "$sbom" "$notices" SHA256SUMS; do
    echo "  $out/$f ($(stat -c %s "$out/$f") bytes)"
done
if [ -n "$pfx" ]; then
    echo "Signed with the certificate in $pfx${url:+, timestamped by $url}."
else
    echo "UNSIGNED: no certificate given (set QUILLORA_SIGN_PFX and QUILLORA_SIGN_PASSWORD_FILE to sign)."
fi
