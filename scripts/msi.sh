#!/usr/bin/env bash
# msi.sh EXE VERSION ARCH OUT.msi NOTICES: builds the Windows Installer package of EXE and
# the notices file NOTICES from installer/quillora.wxs with wixl. VERSION is the product
# version (1.7.510), ARCH is x86 for the shipped 32-bit program or x64 for the 64-bit
# build. The release and its tests build every package through here.
#
# The same inputs give the same bytes: every time the package holds (its summary's
# dates, the cabinet's file dates) is SOURCE_DATE_EPOCH (the current time when it is not
# set), in UTC; its package code is made from what it holds; and the compound file is
# laid out by osslsigncode's writer, so that removing a signature from the signed package
# gives back exactly this one.
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: $0 EXE VERSION x86|x64 OUT.msi NOTICES" >&2; exit 2; }
exe=$1 version=$2 arch=$3 out=$4 notices=$5
root=$(cd "$(dirname "$0")/.." && pwd)

[ -f "$exe" ] || { echo "msi.sh: no such program: $exe" >&2; exit 1; }
[ -f "$notices" ] || { echo "msi.sh: no such notices file: $notices" >&2; exit 1; }
case $arch in x86 | x64) ;; *) echo "msi.sh: ARCH is x86 or x64, not '$arch'" >&2; exit 2 ;; esac
# Windows Installer's product version: major and minor up to 255, build up to 65535.
if ! [[ $version =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || [ "${BASH_REMATCH[1]}" -gt 255 ] ||
    [ "${BASH_REMATCH[2]}" -gt 255 ] || [ "${BASH_REMATCH[3]}" -gt 65535 ]; then
    echo "msi.sh: '$version' is not a Windows Installer version (255.255.65535 at most)" >&2
    exit 2
fi
epoch=${SOURCE_DATE_EPOCH:-$(date +%s)}
export TZ=UTC0
# wixl and msibuild write the time they run at; they run on a clock stopped at epoch.
at() { env -u LD_PRELOAD -u FAKETIME faketime -f "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" "$@"; }

# One product code per version and word size, made from them: a second build of the
# same version is the same product to Windows Installer, which then refuses to install
# it twice instead of adding a second entry under Installed apps.
hash=$(printf 'Quillora %s %s' "$version" "$arch" | sha1sum)
product_code=$(printf '%s-%s-5%s-%x%s-%s' "${hash:0:8}" "${hash:8:4}" "${hash:13:3}" \
    $(((0x${hash:16:1} & 3) | 8)) "${hash:17:3}" "${hash:20:12}" | tr a-f A-F)

mkdir -p "$(dirname "$out")"
out=$(realpath "$out")
tmp="$out.tmp.$$"
stage=$(mktemp -d)
trap 'rm -rf "$tmp" "$stage"' EXIT
# wixl 0.101 finds sources by names relative to the folder it runs in.
cp "$exe" "$stage/quillora.exe"
cp "$notices" "$stage/THIRD-PARTY-NOTICES.txt"
cp "$root/ui/resources/quillora.ico" "$stage/quillora.ico"
chmod 644 "$stage"/*
touch -d "@$epoch" "$stage"/*
(cd "$stage" && at wixl -a "$arch" -D Arch="$arch" -D Version="$version" \
    -D ProductCode="$product_code" -D Exe=quillora.exe -D Notices=THIRD-PARTY-NOTICES.txt \
    -D Icon=quillora.ico -o "$tmp" "$root/installer/quillora.wxs")
[ -s "$tmp" ] || { echo "msi.sh: wixl made no package" >&2; exit 1; }
query() { at msibuild "$tmp" -q "$1"; }
# The component conditions that wixl 0.101 cannot write (see installer/quillora.wxs):
# the Machine components install when ALLUSERS is 1, the User ones when it is empty.
for c in MachineExe MachineNotices MachineCorvenna; do
    query "UPDATE \`Component\` SET \`Condition\` = 'ALLUSERS' WHERE \`Component\` = '$c'"
done
for c in UserExe UserNotices UserCorvenna; do
    query "UPDATE \`Component\` SET \`Condition\` = 'NOT ALLUSERS' WHERE \`Component\` = '$c'"
done
# The program's file version and language, which wixl leaves out of the File table, so
# that Windows Installer compares versions when it replaces the file.
read -r file_version language < <(/usr/bin/python3 -I -S "$root/scripts/release_parts.py" exe-version "$exe")
for f in MachineExe UserExe; do
    query "UPDATE \`File\` SET \`Version\` = '$file_version', \`Language\` = '$language' WHERE \`File\` = '$f'"
done
# The package code names one package: made from the package itself, with a fixed code
# in its place while it is hashed.
summary=$(msiinfo suminfo "$tmp")
subject=$(sed -n 's/^Subject: //p' <<<"$summary")
template=$(sed -n 's/^Template: //p' <<<"$summary")
at msibuild "$tmp" -s "$subject" Corvenna "$template" '{00000000-0000-0000-0000-000000000000}'
package_code=$(/usr/bin/python3 -I -S "$root/scripts/release_parts.py" uuid "$tmp")
at msibuild "$tmp" -s "$subject" Corvenna "$template" "{$package_code}"
# osslsigncode writes a package's compound file in its own order when it signs it or
# removes its signature. The package is laid out so here, with a key made for this
# alone and the signature removed at once: a signature later added and removed then
# changes nothing else.
keys=$(mktemp -d)
trap 'rm -rf "$tmp" "$stage" "$keys"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=layout" \
    -keyout "$keys/key.pem" -out "$keys/cert.pem" 2>/dev/null
at osslsigncode sign -certs "$keys/cert.pem" -key "$keys/key.pem" -in "$tmp" -out "$keys/signed.msi" >/dev/null
at osslsigncode remove-signature -in "$keys/signed.msi" -out "$keys/laid-out.msi" >/dev/null
mv "$keys/laid-out.msi" "$out"
