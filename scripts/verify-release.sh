#!/usr/bin/env bash
# verify-release.sh FILE...: checks a release someone received against this checkout.
# It builds the release of the commit checked out (as scripts/release.sh does, unsigned)
# and compares each FILE with what that build gives, byte for byte:
#   quillora.exe   with its signature removed (osslsigncode remove-signature), the
#                  program built;
#   *.msi, *.zip   the program inside is checked as above; when it is signed, the package
#                  or archive is built again around that signed program, as the release
#                  does it, and the package's own signature is removed before comparing;
#   the notices, the parts list (*.cdx.json) and SHA256SUMS likewise.
# It names the toolchain it built with, and first of all where that differs from the one
# the release's parts list names. It ends with MATCH or DIFFERENT and exits 0 or 1; for a
# file that differs it says which part, and shows diffoscope's account of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 FILE..." >&2; exit 2; }
files=()
for f in "$@"; do
    [ -f "$f" ] || { echo "verify-release.sh: no such file: $f" >&2; exit 2; }
    files+=("$(realpath "$f")")
done

work="$root/build/verify-release"
rm -rf "$work" && mkdir -p "$work/rebuilt" "$work/tmp"
parts=(/usr/bin/python3 "$root/scripts/release_parts.py")
version=$(sed -nE 's/^FILEVERSION[[:space:]]+([0-9]+),[[:space:]]*([0-9]+),[[:space:]]*[0-9]+,[[:space:]]*([0-9]+)[[:space:]]*$/\1.\2.\3/p' \
    "$root/ui/resources/quillora.rc")
msi="Quillora-$version.msi" zip="Quillora-$version.zip" sbom="Quillora-$version.cdx.json"

# The release's parts list: one of the files, or the one beside them.
given_sbom=
for f in "${files[@]}"; do
    case $f in *.cdx.json) given_sbom=$f ;; esac
done
for f in "${files[@]}"; do
    [ -n "$given_sbom" ] || [ ! -f "$(dirname "$f")/$sbom" ] || given_sbom="$(dirname "$f")/$sbom"
done

bash "$root/scripts/setup.sh"
ours=$("${parts[@]}" toolchain)
if [ -n "$given_sbom" ]; then
    theirs=$(/usr/bin/python3 - "$given_sbom" <<'EOF'
import json, sys
doc = json.load(open(sys.argv[1]))
for c in doc.get("components", []):
    props = {p["name"]: p["value"] for p in c.get("properties", [])}
    if props.get("quillora:role") == "build tool":
        print(c["name"], c.get("version", ""), sep="\t")
EOF
    )
    differ=$(join -t $'\t' -a 1 -a 2 -e '(none)' -o 0,1.2,2.2 <(sort <<<"$theirs") <(sort <<<"$ours") |
        awk -F'\t' '$2 != $3 { printf "  %s: the release was built with %s, this machine has %s\n", $1, $2, $3 }')
    if [ -n "$differ" ]; then
        echo "TOOLCHAIN DIFFERS from the one in $(basename "$given_sbom"); the files cannot be expected to match:"
        echo "$differ"
    else
        echo "Toolchain: the same Debian package versions as in $(basename "$given_sbom")."
    fi
fi
echo "Building Quillora $version from commit $(git -C "$root" rev-parse HEAD) with:"
sed 's/^/  /; s/\t/ /' <<<"$ours"

env -u QUILLORA_SIGN_PFX -u QUILLORA_SIGN_PASSWORD_FILE -u QUILLORA_SIGN_TIMESTAMP_URL \
    bash "$root/scripts/release.sh" "$work/rebuilt" >"$work/rebuild.log" 2>&1 || {
    tail -n 20 "$work/rebuild.log" >&2
    echo "verify-release.sh: the release of this checkout could not be built (log: $work/rebuild.log)" >&2
    exit 2
}
R="$work/rebuilt"
map=$(ls "$root"/build/release-build/*/build/windows/app/quillora.map | head -n 1)
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct HEAD)
mkdir -p "$R/unzipped" && (cd "$R/unzipped" && unzip -q "../$zip")
built_exe="$R/unzipped/quillora.exe"

status=0 n=0
ok() { echo "  same       $1"; }
differs() {
    local name=$1 part=$2 expected=$3 received=$4
    status=1
    echo "  DIFFERENT  $name: $part"
    if [ -n "$expected" ]; then
        timeout 300 diffoscope --no-progress --text - --max-text-report-size 4000 "$expected" "$received" 2>/dev/null |
            head -n 40 | sed 's/^/      /' || true
    fi
}
# unsigned FILE OUT: OUT is FILE without its Authenticode signature; says whether FILE had one.
unsigned() {
    if osslsigncode remove-signature -in "$1" -out "$2" >/dev/null 2>&1; then
        return 0
    fi
    cp "$1" "$2"
    return 1
}
# check_program NAME EXE: the program EXE (from NAME) against the one built.
check_program() {
    local out="$work/tmp/$((n += 1)).exe"
    if unsigned "$2" "$out"; then signed=1; else signed=0; fi
    if cmp -s "$out" "$built_exe"; then
        ok "$1 ($([ $signed = 1 ] && echo "signed; without its signature, the program built" || echo "the program built"))"
        return 0
    fi
    differs "$1" "the program$([ $signed = 1 ] && echo ", its signature removed,") is not the one built" "$built_exe" "$out"
    return 1
}
# around EXE: the folder holding the package and the archive built around EXE.
around() {
    local dir="$work/tmp/around-$(sha256sum <"$1" | cut -c1-16)"
    if [ ! -d "$dir" ]; then
        bash "$root/scripts/package.sh" "$1" "$R/THIRD-PARTY-NOTICES.txt" "$version" "$dir" >/dev/null
    fi
    echo "$dir"
}
# The signed program of the release, when one of the files holds one: the parts list
# and SHA256SUMS of a signed release name its files.
release_exe=$built_exe
check_container() {
    local f=$1 kind=$2 name dir exes e first
    name=$(basename "$f")
    dir="$work/tmp/$((n += 1))-$name"
    mkdir -p "$dir"
    if [ "$kind" = msi ]; then
        msiextract -C "$dir" "$f" >/dev/null 2>&1 || { differs "$name" "not a package msiextract can read" "" ""; return; }
    else
        (cd "$dir" && unzip -q "$f") || { differs "$name" "not a zip archive" "" ""; return; }
    fi
    mapfile -t exes < <(find "$dir" -type f -name quillora.exe | sort)
    [ ${#exes[@]} -gt 0 ] || { differs "$name" "holds no quillora.exe" "" ""; return; }
    first=${exes[0]}
    for e in "${exes[@]}"; do
        cmp -s "$e" "$first" || { differs "$name" "its copies of quillora.exe are not the same" "" ""; return; }
    done
    if ! check_program "$name: quillora.exe inside" "$first"; then
        differs "$name" "the program inside is not the one built" "" ""
        return
    fi
    local expected received="$work/tmp/$((n += 1))-$name"
    if unsigned "$first" "$work/tmp/$((n += 1)).exe"; then
        release_exe=$first
        expected="$(around "$first")/$name"
    else
        expected="$R/$name"
    fi
    unsigned "$f" "$received" || true
    if cmp -s "$expected" "$received"; then
        ok "$name ($([ "$release_exe" = "$first" ] && echo "built around its signed program; " || true)the $kind built)"
    else
        differs "$name" "the $kind around the program is not the one built" "$expected" "$received"
    fi
}

echo "Comparing:"
later=()
for f in "${files[@]}"; do
    case $(basename "$f") in
        *.exe) check_program "$(basename "$f")" "$f" || true ;;
        *.msi) check_container "$f" msi ;;
        *.zip) check_container "$f" zip ;;
        *) later+=("$f") ;;
    esac
done
# The files that name the others: made again for the release's own program.
for f in "${later[@]}"; do
    name=$(basename "$f")
    case $name in
        THIRD-PARTY-NOTICES.txt) expected="$R/THIRD-PARTY-NOTICES.txt" ;;
        *.cdx.json | SHA256SUMS)
            d="$work/tmp/names" && rm -rf "$d" && mkdir -p "$d"
            if [ "$release_exe" = "$built_exe" ]; then
                cp "$R/$msi" "$R/$zip" "$d/"
            else
                cp "$(around "$release_exe")/$msi" "$(around "$release_exe")/$zip" "$d/"
                # A signed release's package carries the organisation's signature: its own copy.
                for g in "${files[@]}"; do
                    case $(basename "$g") in "$msi") cp "$g" "$d/" ;; esac
                done
                [ -f "$(dirname "$f")/$msi" ] && cp "$(dirname "$f")/$msi" "$d/"
            fi
            cp "$release_exe" "$d/quillora.exe"
            cp "$R/THIRD-PARTY-NOTICES.txt" "$d/"
            "${parts[@]}" sbom "$map" "$d/$sbom" --version "$version" \
                --commit "$(git -C "$root" rev-parse HEAD)" --epoch "$SOURCE_DATE_EPOCH" \
                "$d/quillora.exe" "$d/$msi" "$d/$zip" "$d/THIRD-PARTY-NOTICES.txt"
            (cd "$d" && sha256sum "$msi" "$zip" "$sbom" THIRD-PARTY-NOTICES.txt >SHA256SUMS)
            expected="$d/$name"
            ;;
        *) differs "$name" "not a file of a Quillora release" "" ""; continue ;;
    esac
    if cmp -s "$expected" "$f"; then ok "$name"; else differs "$name" "its text is not the one built" "$expected" "$f"; fi
done

if [ $status -eq 0 ]; then
    echo "MATCH: every file given is what commit $(git -C "$root" rev-parse --short HEAD) builds."
else
    echo "DIFFERENT: the files marked DIFFERENT are not what commit $(git -C "$root" rev-parse --short HEAD) builds."
fi
exit $status
