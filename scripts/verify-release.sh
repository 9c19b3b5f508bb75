#!/usr/bin/env bash
# verify-release.sh [--signer SHA256] FILE...: checks a release someone
# received against this checkout. Run it as an ordinary user, not as root: it builds the
# commit's code and unpacks the archives it was given (the set-up alone needs root).
#
# It builds the release of the commit checked out (as scripts/release.sh does, unsigned)
# and compares each FILE with what that build gives, byte for byte:
#   quillora.exe   with its signature removed (osslsigncode remove-signature), the
#                  program built;
#   *.msi, *.zip   the program inside is checked as above; when it is signed, the package
#                  or archive is built again around that signed program, as the release
#                  does it, and the package's own signature is removed before comparing;
#   the notices    the ones built;
#   the parts list (*.cdx.json) and SHA256SUMS
#                  made again over the files of this run that were found to be what the
#                  commit builds; a file that they name and that was not given, or was
#                  not found so, makes them DIFFERENT.
# Every signature (of a program, inside a package or archive too, and of the package) is
# checked: it must sign exactly the file's contents with its signer's key, and the table
# that holds it nothing else. Its signer's subject and SHA-256 certificate fingerprint
# are shown; --signer FINGERPRINT (as 'openssl x509 -fingerprint -sha256' prints it, the
# colons optional) makes any other signer, or a file without one, DIFFERENT.
#
# The packages that decide the bytes (scripts/toolchain.lock) are compared with this
# machine's and with the ones the release's parts list records before the build; each
# that differs is named, and the check goes on: a DIFFERENT is then explained by them. The
# other packages the parts list records shape no byte: their versions are shown, and a
# parts list that differs only in the versions it records is the release's, its build
# environment named. It ends with MATCH (exit status 0), or, when a file given is signed
# and --signer does not pin its signer, "MATCH, signer not pinned" (3); DIFFERENT (1); 2
# when it could not check. For a file that differs it says which part, and shows
# diffoscope's account of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: $0 [--signer SHA256-FINGERPRINT] FILE..." >&2; exit 2; }
cant() { echo "verify-release.sh: $*" >&2; exit 2; }

# The same fixed environment as release.sh's, checked whole as there: nothing of the
# caller's PATH, locale or time zone reaches the packages it builds around a received
# program, whatever the caller sets.
keep=(PATH=/usr/bin:/bin LC_ALL=C.UTF-8 TZ=UTC0 HOME="${HOME:-/}")
declare -A allowed=()
for v in "${keep[@]}"; do allowed[$v]=1; done
found=0
while IFS= read -r -d '' v; do
    case ${v%%=*} in PWD | OLDPWD | SHLVL | _) continue ;; esac
    [ -n "${allowed[$v]:-}" ] || { found=-1; break; }
    found=$((found + 1))
done < <(/usr/bin/env -0)
[ "$found" = ${#keep[@]} ] || exec /usr/bin/env -i "${keep[@]}" /bin/bash "$root/scripts/verify-release.sh" "$@"
unset keep allowed found v
umask 022
if [ "$(id -u)" = 0 ]; then
    cant "run it as an ordinary user, not as root: it builds this checkout's code and unpacks the archives it is given. Only the set-up needs root: bash scripts/setup.sh --release"
fi
signer= files=()
while [ $# -gt 0 ]; do
    case $1 in
        --signer)
            [ $# -ge 2 ] || usage
            signer=$(tr -d ': ' <<<"${2#*Fingerprint=}" | tr a-f A-F)
            [[ $signer =~ ^[0-9A-F]{64}$ ]] || cant "--signer takes a SHA-256 fingerprint (64 hexadecimal digits), not '$2'"
            signer=$(sed 's/../&:/g; s/:$//' <<<"$signer")
            shift 2 ;;
        --) shift; break ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || usage
for f in "$@"; do
    [ -f "$f" ] && [ -r "$f" ] || cant "no such file, or not readable: $f"
    files+=("$(realpath "$f")")
done

work="$root/build/verify-release"
parts=(/usr/bin/python3 -I -S "$root/scripts/release_parts.py")
version=$(sed -nE 's/^FILEVERSION[[:space:]]+([0-9]+),[[:space:]]*([0-9]+),[[:space:]]*[0-9]+,[[:space:]]*([0-9]+)[[:space:]]*$/\1.\2.\3/p' \
    "$root/ui/resources/quillora.rc")
msi="Quillora-$version.msi" zip="Quillora-$version.zip" sbom="Quillora-$version.cdx.json"
notices=THIRD-PARTY-NOTICES.txt
commit=$(git -C "$root" rev-parse HEAD)

# The toolchain: the locked packages against the lock, and every package against what the
# release's parts list (given, or beside the files given) says built it.
given_sbom=
for f in "${files[@]}"; do
    case $f in *.cdx.json) given_sbom=$f ;; esac
done
for f in "${files[@]}"; do
    [ -n "$given_sbom" ] || [ ! -f "$(dirname "$f")/$sbom" ] || given_sbom="$(dirname "$f")/$sbom"
done
ours=$("${parts[@]}" toolchain)
recorded=$("${parts[@]}" environment)
differ=$(awk -F'\t' '$2 != $3 { printf "  %s: scripts/toolchain.lock names %s, this machine has %s\n", $1, $3, ($2 == "" ? "none installed" : $2) }' <<<"$ours")
others=
if [ -n "$given_sbom" ]; then
    theirs=$(/usr/bin/python3 -I -S - "$given_sbom" <<'PY'
import json, sys
try:
    doc = json.load(open(sys.argv[1]))
    for c in doc.get("components", []):
        props = {p["name"]: p["value"] for p in c.get("properties", [])}
        if props.get("quillora:role") in ("build tool", "build environment"):
            print(c["name"], c.get("version", "") or "none", sep="\t")
except (ValueError, KeyError, TypeError, AttributeError):
    pass
PY
    )
    # A package one side does not record ("-") was read by one build and not the other.
    compared=$(join -t $'\t' -a 1 -a 2 -e '-' -o 0,1.2,2.2 <(sort <<<"$theirs") \
        <({ cut -f1,2 <<<"$ours"; cat <<<"$recorded"; } | sed '/^$/d' | awk -F'\t' '{ print $1 "\t" ($2 == "" ? "none" : $2) }' | sort) |
        awk -F'\t' '$2 != $3 {
            there = $2 == "-" ? "the release does not record it" : $2 == "none" ? "the release was built without it" : "the release was built with " $2
            here = $3 == "-" ? "this checkout does not record it" : $3 == "none" ? "this machine has none installed" : "this machine has " $3
            printf "  %s: %s, %s\n", $1, there, here }')
    locked_names=$(cut -f1 <<<"$ours")
    differ+=$'\n'$(grep -F -f <(sed 's/^/  /; s/$/:/' <<<"$locked_names") <<<"$compared" || true)
    others=$(grep -v -F -f <(sed 's/^/  /; s/$/:/' <<<"$locked_names") <<<"$compared" || true)
fi
differ=$(sed '/^$/d' <<<"$differ")
if [ -n "$differ" ]; then
    echo "LOCKED PACKAGES DIFFER: these decide the files' bytes, so a file marked DIFFERENT below may be explained by them:"
    echo "$differ"
    echo "Comparing all the same."
else
    echo "Toolchain: the versions of scripts/toolchain.lock${given_sbom:+, as $(basename "$given_sbom") names them}."
fi
if [ -n "$others" ]; then
    echo "Recorded only (they shape no byte of the files), at other versions than the release's:"
    echo "$others"
fi
echo "Building Quillora $version from commit $commit with:"
cut -f1,2 <<<"$ours" | sed 's/^/  /; s/\t/ /'

# The release of this commit, built once for this commit and toolchain and kept for the
# next check of the same: the files, the link's map and the export's scripts and inputs
# that build a package around a program.
key=$( (echo "$commit"; echo "$ours"; echo "$recorded") | sha256sum | cut -c1-16)
ref="$work/ref-$key"
if [ ! -f "$ref/complete" ]; then
    rm -rf "$work"
    mkdir -p "$ref"
    bash "$root/scripts/release.sh" "$ref/rebuilt" >"$ref/rebuild.log" 2>&1 || {
        tail -n 20 "$ref/rebuild.log" >&2
        cant "the release of this checkout could not be built (log: $ref/rebuild.log)"
    }
    export_dir="$root/build/release-build/src"
    cp "$export_dir/build/windows/app/quillora.map" "$ref/quillora.map"
    mkdir -p "$ref/src/ui/resources"
    cp -r "$export_dir/scripts" "$export_dir/installer" "$ref/src/"
    cp "$export_dir/ui/resources/quillora.ico" "$ref/src/ui/resources/"
    touch "$ref/complete"
fi
rm -rf "$work/tmp" && mkdir -p "$work/tmp"
R="$ref/rebuilt" map="$ref/quillora.map"
parts=(/usr/bin/python3 -I -S "$ref/src/scripts/release_parts.py")
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct HEAD)
mkdir -p "$work/tmp/built" && (cd "$work/tmp/built" && unzip -q "$R/$zip")
built_exe="$work/tmp/built/quillora.exe"
# A key of this run alone, which signs a file only to learn the digest that a signature
# of that file's contents names.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=digest" \
    -keyout "$work/tmp/digest.key" -out "$work/tmp/digest.pem" 2>/dev/null

status=0
signers=                 # the signers of the files given, when any is signed
declare -A verified=()   # release file name -> the file given, found to be what the commit builds
program=                 # the program that the files found so hold
ok() { echo "  same       $1"; }
differs() {
    local name=$1 part=$2 expected=${3:-} received=${4:-}
    status=1
    echo "  DIFFERENT  $name: $part"
    if [ -n "$expected" ]; then
        timeout 300 diffoscope --no-progress --text - --max-text-report-size 4000 "$expected" "$received" 2>/dev/null |
            head -n 40 | sed 's/^/      /' || true
    fi
}
tmpfile() { mktemp -u "$work/tmp/XXXXXXXX$1"; }

# signature_of FILE KIND OUT: OUT is FILE's signature (DER). Status 0: signed; 3: not
# signed; 1: its signature is not held as signing holds it (the reason on stdout).
signature_of() {
    local reason
    if [ "$2" = exe ]; then
        reason=$("${parts[@]}" pe-signature "$1" "$3" 2>&1) && return 0
        [ $? = 3 ] && return 3
        echo "$reason" | sed 's/^release_parts.py: //'
        return 1
    fi
    msiinfo streams "$1" 2>/dev/null | grep -qx $'\005DigitalSignature' || return 3
    msiinfo extract "$1" $'\005DigitalSignature' >"$3" 2>/dev/null || { echo "its signature cannot be read"; return 1; }
}
# unsigned FILE KIND OUT: OUT is FILE without its signature.
unsigned() {
    if osslsigncode remove-signature -in "$1" -out "$3" >/dev/null 2>&1; then return 0; fi
    rm -f "$3" && cp "$1" "$3"
}
# check_signer NAME FILE KIND CONTENTS: FILE's signature is sound, signs CONTENTS (the file
# it must be without its signature), and is the pinned signer's; says who signed.
# Status 1 when FILE is not signed.
check_signer() {
    local name=$1 file=$2 kind=$3 contents=$4 sig info own fp subject alg digest reason
    sig=$(tmpfile .sig)
    reason=$(signature_of "$file" "$kind" "$sig") || {
        local s=$?
        if [ $s = 3 ]; then
            [ -z "$signer" ] || differs "$name" "not signed, but --signer names $signer"
            return 1
        fi
        differs "$name" "$reason"
        return 0
    }
    info=$("${parts[@]}" signer "$sig" 2>&1) || { differs "$name" "its signature does not hold: ${info#release_parts.py: }"; return 0; }
    IFS=$'\t' read -r fp subject alg digest <<<"$info"
    echo "             $name: signed by $subject, certificate SHA-256 $fp"
    grep -qxF -- "$subject ($fp)" <<<"$signers" || signers+="$subject ($fp)"$'\n'
    # The digest a signature of exactly CONTENTS names, as a signature made here finds it.
    own=$(tmpfile ".$kind")
    osslsigncode sign -certs "$work/tmp/digest.pem" -key "$work/tmp/digest.key" -h "$alg" \
        -in "$contents" -out "$own" >/dev/null 2>&1 || { differs "$name" "its contents cannot be signed here to compare digests"; return 0; }
    signature_of "$own" "$kind" "$sig.own" >/dev/null
    [ "$(cut -f4 <(${parts[@]} signer "$sig.own"))" = "$digest" ] ||
        differs "$name" "its signature signs other contents than the file holds"
    [ -z "$signer" ] || [ "$fp" = "$signer" ] ||
        differs "$name" "signed by $subject ($fp), not by the signer --signer names ($signer)"
    return 0
}
# check_program NAME EXE: the program EXE (from NAME) against the one built; status 0 when
# it is that program, signed or not, with nothing else wrong.
check_program() {
    local name=$1 exe=$2 out was=$status signed=0
    out=$(tmpfile .exe)
    if "${parts[@]}" pe-signature "$exe" /dev/null >/dev/null 2>&1 || [ $? = 1 ]; then signed=1; fi
    unsigned "$exe" exe "$out"
    if ! cmp -s "$out" "$built_exe"; then
        differs "$name" "the program$([ $signed = 1 ] && echo ", its signature removed,") is not the one built" "$built_exe" "$out"
        return 1
    fi
    check_signer "$name" "$exe" exe "$built_exe" || true
    [ $status = "$was" ] || return 1
    if [ -z "$program" ]; then
        program=$exe
    elif ! cmp -s "$exe" "$program"; then
        differs "$name" "another program than the one in the other files given"
        return 1
    fi
    ok "$name ($([ $signed = 1 ] && echo "signed; without its signature, the program built" || echo "the program built"))"
}
# around EXE: the folder holding the package and the archive built around EXE.
around() {
    local dir
    dir="$work/tmp/around-$(sha256sum <"$1" | cut -c1-16)"
    [ -d "$dir" ] || bash "$ref/src/scripts/package.sh" "$1" "$R/$notices" "$version" "$dir" >/dev/null
    echo "$dir"
}
check_container() {
    local f=$1 kind=$2 name dir exes e first expected received was=$status
    name=$(basename "$f")
    dir=$(tmpfile "-$name")
    mkdir -p "$dir"
    if [ "$kind" = msi ]; then
        msiextract -C "$dir" "$f" >/dev/null 2>&1 || { differs "$name" "not a package msiextract can read"; return; }
    else
        (cd "$dir" && unzip -q "$f") || { differs "$name" "not a zip archive"; return; }
    fi
    mapfile -t exes < <(find "$dir" -type f -name quillora.exe | sort)
    [ ${#exes[@]} -gt 0 ] || { differs "$name" "holds no quillora.exe"; return; }
    first=${exes[0]}
    for e in "${exes[@]}"; do
        cmp -s "$e" "$first" || { differs "$name" "its copies of quillora.exe are not the same"; return; }
    done
    check_program "$name: quillora.exe inside" "$first" || { differs "$name" "the program inside is not the release's (see above)"; return; }
    if cmp -s "$first" "$built_exe"; then
        expected="$R/$name"
    else
        expected="$(around "$first")/$name"
    fi
    received=$(tmpfile "-$name")
    unsigned "$f" "$kind" "$received"
    if ! cmp -s "$expected" "$received"; then
        differs "$name" "the $kind around the program is not the one built" "$expected" "$received"
        return
    fi
    [ "$kind" != msi ] || check_signer "$name" "$f" msi "$expected" || true
    [ $status = "$was" ] || return
    verified[$name]=$f
    ok "$name ($(cmp -s "$first" "$built_exe" || echo "built around its signed program; ")the $kind built)"
}
# only_environment BUILT GIVEN: the parts lists differ only in the versions of the build's
# packages they record; $environment holds each (name, role, given, built).
only_environment() {
    local s=0
    environment=$("${parts[@]}" sbom-compare "$1" "$2") || s=$?
    [ $s = 4 ]
}
# needs NAME FILE...: the files that NAME names were all given and found to be what the
# commit builds; otherwise NAME is DIFFERENT, saying which.
needs() {
    local name=$1 f missing=() bad=()
    shift
    for f in "$@"; do
        if [ "$f" = quillora.exe ]; then
            [ -n "$program" ] || missing+=("quillora.exe (no file given holds it)")
        elif [ -z "${verified[$f]:-}" ]; then
            if printf '%s\n' "${files[@]##*/}" | grep -qxF "$f"; then bad+=("$f"); else missing+=("$f"); fi
        fi
    done
    for f in "${missing[@]}"; do differs "$name" "it names $f, which was not given (give every file of the release)"; done
    for f in "${bad[@]}"; do differs "$name" "it names $f, which is not what the commit builds"; done
    [ ${#missing[@]} -eq 0 ] && [ ${#bad[@]} -eq 0 ]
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
# The notices, then the files that name the others: made again over the files found to
# be what the commit builds.
for kind in notices sbom sums; do
    for f in "${later[@]}"; do
        name=$(basename "$f") expected=
        case $kind:$name in
            notices:"$notices") expected="$R/$notices" ;;
            sbom:*.cdx.json)
                needs "$name" quillora.exe "$msi" "$zip" "$notices" || continue
                expected=$(tmpfile "-$sbom")
                "${parts[@]}" sbom "$map" "$expected" --version "$version" --commit "$commit" \
                    --epoch "$SOURCE_DATE_EPOCH" "$program" "${verified[$msi]}" "${verified[$zip]}" "${verified[$notices]}" ;;
            sums:SHA256SUMS)
                needs "$name" "$msi" "$zip" "$sbom" "$notices" || continue
                expected=$(tmpfile -SHA256SUMS)
                for g in "$msi" "$zip" "$sbom" "$notices"; do
                    printf '%s  %s\n' "$(sha256sum <"${verified[$g]}" | cut -d' ' -f1)" "$g"
                done >"$expected" ;;
            sums:*) case $name in "$notices" | *.cdx.json) ;; *) differs "$name" "not a file of a Quillora release" ;; esac ;;
        esac
        [ -n "$expected" ] || continue
        if cmp -s "$expected" "$f"; then
            verified[$name]=$f
            ok "$name"
        elif [ "$kind" = sbom ] && only_environment "$expected" "$f"; then
            # The files it lists are the ones found above; only the versions of the
            # build's packages it records differ from this machine's.
            verified[$name]=$f
            ok "$name (the release's; the build environment it records differs from this machine's:"
            awk -F'\t' '{ printf "               %s (%s): %s there, %s here\n", $1, $2 == "build tool" ? "locked" : "recorded only", $3, $4 }' <<<"$environment"
            echo "             )"
        else
            differs "$name" "its text is not the one built" "$expected" "$f"
        fi
    done
done

if [ $status -eq 0 ] && [ -n "$signers" ] && [ -z "$signer" ]; then
    # A signer's name is its own choice: without a pinned fingerprint a match says
    # nothing of who signed.
    echo "Signed by, as the certificates say (not checked against anyone you trust):"
    sed '/^$/d; s/^/  /' <<<"$signers"
    echo "Give --signer with the fingerprint the organisation publishes to check who signed."
    echo "MATCH, signer not pinned: every file given is what commit $(git -C "$root" rev-parse --short HEAD) builds, signed by whoever holds the certificate above."
    exit 3
elif [ $status -eq 0 ]; then
    echo "MATCH: every file given is what commit $(git -C "$root" rev-parse --short HEAD) builds${signer:+, signed by $signer}."
else
    echo "DIFFERENT: the files marked DIFFERENT are not what commit $(git -C "$root" rev-parse --short HEAD) builds${signer:+ signed by $signer}."
fi
exit $status
