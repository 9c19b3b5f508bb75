#!/usr/bin/env bash
# release.sh [--any-toolchain] [OUTDIR]: builds the release of the shipped 32-bit program
# into OUTDIR (build/release by default):
#   Quillora-<version>.msi        the Windows Installer package
#   Quillora-<version>.zip        the program, INSTALL.txt and THIRD-PARTY-NOTICES.txt
#   Quillora-<version>.cdx.json   the parts list (CycloneDX 1.5)
#   THIRD-PARTY-NOTICES.txt       the notices of the runtime linked into the program
#   SHA256SUMS                    the checksums of these files, for sha256sum -c
# The version is the one of the program's version resource, as its window shows it:
# file version 1.7.0.510 is release 1.7.510.
#
# The release is built from the commit checked out (a working tree with changes is
# refused): its files are exported as committed into a new build folder, configured
# afresh, and built and packaged by the export's own scripts, in a fixed environment
# (PATH=/usr/bin:/bin, the C.UTF-8 locale, UTC, umask 022, no compiler or linker flags,
# paths or settings of the caller), with every time it writes the commit's time
# (SOURCE_DATE_EPOCH). The packages that decide its bytes are the ones
# scripts/toolchain.lock names: run as root, the set-up installs those missing (not with
# --any-toolchain); where the machine has other versions, each is named and the build
# goes on. The same commit then gives the same bytes on any Debian 12 machine with those
# versions; scripts/verify-release.sh checks a release against that.
#
# With QUILLORA_SIGN_PFX (a PKCS#12 certificate) and QUILLORA_SIGN_PASSWORD_FILE (a file
# holding its password) the program is signed before it goes into the package and the
# archive, and then the package is signed; QUILLORA_SIGN_TIMESTAMP_URL adds an RFC 3161
# timestamp. Without them the release is unsigned, and says so. Files are made in a
# folder of their own and moved into OUTDIR only when all of them are done.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The fixed environment. Only HOME (where git keeps which checkouts it trusts), the
# signing variables and a proxy for the timestamp server come along; nothing of the
# caller's PATH, compiler or linker flags, include or library paths, preloads, locale or
# time zone reaches the build. The environment is checked whole, not trusted from a mark
# that a caller could set: anything beyond these starts the script again in them alone.
keep=(PATH=/usr/bin:/bin LC_ALL=C.UTF-8 TZ=UTC0 HOME="${HOME:-/}")
for v in QUILLORA_SIGN_PFX QUILLORA_SIGN_PASSWORD_FILE QUILLORA_SIGN_TIMESTAMP_URL \
    http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    [ -z "${!v+set}" ] || keep+=("$v=${!v}")
done
declare -A allowed=()
for v in "${keep[@]}"; do allowed[$v]=1; done
found=0
while IFS= read -r -d '' v; do
    case ${v%%=*} in PWD | OLDPWD | SHLVL | _) continue ;; esac
    [ -n "${allowed[$v]:-}" ] || { found=-1; break; }
    found=$((found + 1))
done < <(/usr/bin/env -0)
[ "$found" = ${#keep[@]} ] || exec /usr/bin/env -i "${keep[@]}" /bin/bash "$root/scripts/release.sh" "$@"
unset keep allowed found v
umask 022

fail() { echo "release.sh: $*" >&2; exit 1; }
any_toolchain=0 out=
for a in "$@"; do
    case $a in
        --any-toolchain) any_toolchain=1 ;;
        -*) echo "usage: $0 [--any-toolchain] [OUTDIR]" >&2; exit 2 ;;
        *) [ -z "$out" ] || { echo "usage: $0 [--any-toolchain] [OUTDIR]" >&2; exit 2; }; out=$a ;;
    esac
done
out=$(realpath -m "${out:-$root/build/release}")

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
    # A wrong password fails now, not after the build. OpenSSL 3 opens a file that older
    # Windows exported (RC2-40 encryption) only with its legacy algorithms.
    openssl pkcs12 -in "$pfx" -passin "file:$passfile" -noout 2>/dev/null ||
        openssl pkcs12 -legacy -in "$pfx" -passin "file:$passfile" -noout 2>/dev/null ||
        fail "the password in QUILLORA_SIGN_PASSWORD_FILE does not open $pfx (wrong password, or not a PKCS#12 file)"
elif [ -n "$url" ]; then
    fail "QUILLORA_SIGN_TIMESTAMP_URL is set but there is no certificate to sign with (QUILLORA_SIGN_PFX)"
fi

# The toolchain: run as root, the set-up installs the locked packages that are missing,
# at their locked versions where the archive still serves them. A locked package at
# another version is named, and the build goes on: the bytes show whether it mattered.
# With --any-toolchain the set-up does not run (scripts/toolchain-lock.sh builds so with
# the versions it is to lock).
if [ "$(id -u)" = 0 ] && [ "$any_toolchain" = 0 ]; then
    bash "$root/scripts/setup.sh" --release
fi
if ! differences=$(/usr/bin/python3 -I -S "$root/scripts/release_parts.py" lock-check 2>&1); then
    echo "The packages that decide the release's bytes differ from scripts/toolchain.lock; going on with this machine's, so the files may differ from a release built with the lock's:"
    sed 's/^/  /' <<<"$differences"
fi

# The commit's files as committed, in a build folder of its own, configured afresh. Every
# later step runs the export's scripts on the export's files.
export SOURCE_DATE_EPOCH=$epoch
work="$root/build/release-build"
src="$work/src"
rm -rf "$work"
mkdir -p "$src" "$work/home"
/usr/bin/python3 -I -S "$root/scripts/release_parts.py" export "$commit" "$src"
export HOME="$work/home"
(cd "$src" && cmake --preset windows -DQUILLORA_TESTS=OFF >/dev/null && cmake --build --preset windows --target quillora)
built="$src/build/windows/app"
bash "$src/scripts/check-exe.sh" "$built/quillora.exe"
parts=(/usr/bin/python3 -I -S "$src/scripts/release_parts.py")

mkdir -p "$out"
stage=$(mktemp -d "$out/.release.XXXXXX")
trap 'rm -rf "$stage"' EXIT

"${parts[@]}" notices "$built/quillora.map" "$stage/$notices"
cp "$built/quillora.exe" "$stage/quillora.exe"
[ -z "$pfx" ] || bash "$src/scripts/sign.sh" "$stage/quillora.exe"
bash "$src/scripts/package.sh" "$stage/quillora.exe" "$stage/$notices" "$version" "$stage"
[ -z "$pfx" ] || bash "$src/scripts/sign.sh" "$stage/$msi"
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
