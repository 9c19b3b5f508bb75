#!/usr/bin/env bash
# msi.sh EXE VERSION ARCH OUT.msi: builds the Windows Installer package of EXE from
# installer/quillora.wxs with wixl. VERSION is the product version (1.7.510), ARCH is x86
# for the shipped 32-bit program or x64 for the 64-bit build. The release and its tests
# build every package through here.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 EXE VERSION x86|x64 OUT.msi" >&2; exit 2; }
exe=$1 version=$2 arch=$3 out=$4
root=$(cd "$(dirname "$0")/.." && pwd)

[ -f "$exe" ] || { echo "msi.sh: no such program: $exe" >&2; exit 1; }
case $arch in x86 | x64) ;; *) echo "msi.sh: ARCH is x86 or x64, not '$arch'" >&2; exit 2 ;; esac
# Windows Installer's product version: major and minor up to 255, build up to 65535.
if ! [[ $version =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || [ "${BASH_REMATCH[1]}" -gt 255 ] ||
    [ "${BASH_REMATCH[2]}" -gt 255 ] || [ "${BASH_REMATCH[3]}" -gt 65535 ]; then
    echo "msi.sh: '$version' is not a Windows Installer version (255.255.65535 at most)" >&2
    exit 2
fi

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
cp "$root/ui/resources/quillora.ico" "$stage/quillora.ico"
(cd "$stage" && wixl -a "$arch" -D Arch="$arch" -D Version="$version" \
    -D ProductCode="$product_code" -D Exe=quillora.exe -D Icon=quillora.ico \
    -o "$tmp" "$root/installer/quillora.wxs")
[ -s "$tmp" ] || { echo "msi.sh: wixl made no package" >&2; exit 1; }
# The component conditions that wixl 0.101 cannot write (see installer/quillora.wxs):
# the Machine components install when ALLUSERS is 1, the User ones when it is empty.
condition() {
    msibuild "$tmp" -q "UPDATE \`Component\` SET \`Condition\` = '$2' WHERE \`Component\` = '$1'"
}
condition MachineExe ALLUSERS
condition MachineCorvenna ALLUSERS
condition UserExe 'NOT ALLUSERS'
condition UserCorvenna 'NOT ALLUSERS'
condition UserPrograms 'NOT ALLUSERS'
mv "$tmp" "$out"
