#!/usr/bin/env bash
# Tests of the release: scripts/release.sh with and without a certificate (throw-away
# ones made here, one of them in the legacy RC2-40 encoding), built twice from two clones
# under different clocks, time zones, locales, umasks, users, compiler and linker
# variables and line-end settings, which must give the same bytes; the toolchain lock;
# its checksums, parts list and notices; scripts/verify-release.sh, as an ordinary user,
# on a signed, a tampered, a replaced, a re-signed and another commit's release; the
# tables of the package it makes, and the package installed, started, upgraded and
# removed under Wine in a throw-away prefix (build/release-test).
#
# The releases are built from clones of the commit checked out; with changes not
# committed, of a commit of them that git stash create makes (tracked files only).
#
# The release is always the shipped 32-bit program, and its tables are always checked.
# Where the machine cannot run 32-bit Wine (or QUILLORA_NO_WINE32=1 makes it act so), the
# package installed and started under Wine is one of the 64-bit build, made by the same
# scripts/msi.sh, as test.sh tests the 64-bit build of the program there.
#
# Usage: release_test.sh (test.sh runs it after building the Windows presets).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work="$root/build/release-test"
upgrade_code='{4F9CD3DA-163F-42C6-A174-B62B62CDDC74}'

passed=0 failed=0 failures=0
fail() { echo "      $*"; failures=$((failures + 1)); }
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }
expect() { local what=$1; shift; "$@" || fail "$what"; }
quiet() { "$@" >/dev/null 2>&1; }
# run_test NAME: runs the function NAME; each failed expectation in it is reported and
# fails it, and the run goes on with the next test.
run_test() {
    local start=$SECONDS
    failures=0
    "$1" || fail "stopped with status $?"
    if [ "$failures" -eq 0 ]; then
        echo "  ok    $1 ($((SECONDS - start)) s)"; passed=$((passed + 1))
    else
        echo "  FAIL  $1"; failed=$((failed + 1))
    fi
}

# exe_version EXE: major.minor.build of the file version in EXE's version resource
# (its VS_FIXEDFILEINFO record), the version a release of EXE must carry. The record is
# the one after the key "VS_VERSION_INFO" in UTF-16 and its padding: the signature's four
# bytes alone also stand in the program's code, which checks them.
exe_version() {
    local off ms ls key='V\x00S\x00_\x00V\x00E\x00R\x00S\x00I\x00O\x00N\x00_\x00I\x00N\x00F\x00O\x00'
    off=$(LC_ALL=C grep -obUaP "$key"'\x00\x00\x00\x00\xbd\x04\xef\xfe' "$1" | head -n 1 | cut -d: -f1)
    [ -n "$off" ] || { echo "no version resource in $1" >&2; echo none; return; }
    off=$((off + 34))
    read -r ms ls < <(od -An -tu4 -j $((off + 8)) -N 8 "$1")
    echo "$((ms >> 16)).$((ms & 0xFFFF)).$((ls & 0xFFFF))"
}

# rows MSI TABLE: the rows of a table, tab-separated, without the three header lines.
rows() { msiinfo export "$1" "$2" 2>/dev/null | tail -n +4 | tr -d '\r'; }
# property MSI NAME: a value of the Property table.
property() { rows "$1" Property | awk -F'\t' -v n="$2" '$1 == n { print $2 }'; }

source "$root/scripts/wine-env.sh" "$(mkdir -p "$work" && echo "$work")"
if quillora_wine32_works; then
    arch=x86 preset=windows
else
    arch=x64 preset=windows64
fi
export arch

# ---------------------------------------------------------------------------------------
# Under Wine (the second half, run by the first inside the prefix's session).

if [ "${1:-}" = --wine ]; then
    W="$root/scripts/wine"
    # No menu entries on the host's desktop for the shortcuts the package makes.
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
    pkg=$(cat "$work/package") newer_pkg=$(cat "$work/newer-package")
    version=$(cat "$work/version") newer_version=$(cat "$work/newer-version")
    drive_c="$WINEPREFIX/drive_c"
    if [ "$arch" = x64 ]; then
        program_files="$drive_c/Program Files" view=/reg:64
    else
        program_files="$drive_c/Program Files (x86)" view=/reg:32
    fi
    winpath() { "$W" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
    unixpath() { "$W" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
    local_app_data=$(unixpath "$("$W" cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
    user_programs="$local_app_data/Programs"
    settings='HKCU\Software\Corvenna\Quillora'
    msiexec() { timeout 300 "$W" msiexec "$@" >/dev/null 2>&1; }

    # The Installed-apps entries named Quillora, one line each: Publisher|DisplayVersion.
    entries() {
        "$W" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s "$view" 2>/dev/null |
            tr -d '\r' | awk '
                /^HKEY_/ { if (name == "Quillora") print pub "|" ver; name = pub = ver = "" }
                $1 == "DisplayName" { sub(/^ *DisplayName +REG_SZ +/, ""); name = $0 }
                $1 == "Publisher" { sub(/^ *Publisher +REG_SZ +/, ""); pub = $0 }
                $1 == "DisplayVersion" { sub(/^ *DisplayVersion +REG_SZ +/, ""); ver = $0 }
                END { if (name == "Quillora") print pub "|" ver }'
    }
    # The product's icon for Installed apps, as Windows Installer registered it.
    product_icon() {
        "$W" reg query "$1" /s 2>/dev/null | tr -d '\r' |
            awk '$1 == "ProductIcon" { sub(/^ *ProductIcon +REG_SZ +/, ""); print }'
    }
    shortcuts() { find "$drive_c" -name Quillora.lnk 2>/dev/null; }
    settings_now() { "$W" reg query "$settings" /s 2>/dev/null | tr -d '\r'; }

    # window_shown PATH: starts PATH (a program or a shortcut), tells whether the window
    # "Quillora" appears, and closes the program again.
    window_shown() {
        local seen=1
        "$W" start "$1" >/dev/null 2>&1
        for _ in $(seq 1 150); do
            if xwininfo -root -tree 2>/dev/null | grep -q '"Quillora"'; then seen=0; break; fi
            sleep 0.2
        done
        "$W" taskkill /im quillora.exe >/dev/null 2>&1 || true
        for _ in $(seq 1 150); do
            xwininfo -root -tree 2>/dev/null | grep -q '"Quillora"' || return $seen
            sleep 0.2
        done
        fail "the program did not close"
        return $seen
    }

    # A user's stored settings, which no installation or removal may touch.
    "$W" reg add "$settings" /v AccessPath /d 'C:\Office\MSACCESS.EXE' /f >/dev/null
    "$W" reg add "$settings" /v RunAsRunTime /d 1 /f >/dev/null
    "$W" reg add "$settings\DBMRU" /v a /d 'C:\data\orders.mdb' /f >/dev/null
    "$W" reg add "$settings\DBMRU" /v MRUList /d a /f >/dev/null
    settings_before=$(settings_now)

    test_install_per_machine() {
        expect "msiexec /i succeeds" msiexec /i "$(winpath "$pkg")" /qn
        local exe="$program_files/Corvenna/Quillora/quillora.exe"
        expect "the program is in Program Files\\Corvenna\\Quillora" cmp -s "$exe" "$work/package.exe"
        expect "the notices are beside it" cmp -s "${exe%/*}/THIRD-PARTY-NOTICES.txt" "$work/notices.txt"
        expect "nothing goes to the per-user folder" test ! -e "$user_programs/Corvenna"
        local lnk
        lnk=$(shortcuts)
        expect_eq "Start-menu shortcuts" "$(wc -l <<<"$lnk")" 1
        expect "the shortcut is in a Start Menu's Programs" grep -q '/Start Menu/Programs/Quillora.lnk$' <<<"$lnk"
        expect "the shortcut starts in the program's folder" \
            grep -qF "$(winpath "$program_files/Corvenna/Quillora")" < <(strings -el "$lnk")
        local icon
        icon=$(product_icon 'HKLM\Software\Classes\Installer\Products')
        expect "the shortcut has the program's icon" grep -qF "$icon" < <(strings -el "$lnk")
        expect "Installed apps shows the program's icon" cmp -s "$(unixpath "$icon")" "$root/ui/resources/quillora.ico"
        expect_eq "Installed-apps entries" "$(entries)" "Corvenna|$version"
        expect_eq "the user's settings after installing" "$(settings_now)" "$settings_before"
    }

    test_installed_program_starts_from_its_shortcut() {
        expect "the window appears" window_shown "$(winpath "$(shortcuts | head -n 1)")"
    }

    test_newer_version_replaces_older() {
        expect "msiexec /i of the newer package succeeds" msiexec /i "$(winpath "$newer_pkg")" /qn
        expect_eq "Installed-apps entries" "$(entries)" "Corvenna|$newer_version"
        expect "the newer program replaced the older" \
            cmp -s "$program_files/Corvenna/Quillora/quillora.exe" "$work/newer.exe"
        expect_eq "Start-menu shortcuts" "$(shortcuts | wc -l)" 1
        expect "the older package refuses to replace the newer" \
            bash -c '! "$@"' _ timeout 300 "$W" msiexec /i "$(winpath "$pkg")" /qn
        expect_eq "Installed-apps entries after that" "$(entries)" "Corvenna|$newer_version"
    }

    test_uninstall_leaves_no_trace_but_settings() {
        local before
        before=$(settings_now)
        expect "msiexec /x succeeds" msiexec /x "$(winpath "$newer_pkg")" /qn
        expect "the Corvenna folder is gone" test ! -e "$program_files/Corvenna"
        expect_eq "shortcuts left" "$(shortcuts)" ""
        expect_eq "Installed-apps entries left" "$(entries)" ""
        expect_eq "product icons left" "$(product_icon 'HKLM\Software\Classes\Installer\Products')" ""
        expect_eq "the user's settings" "$(settings_now)" "$before"
        expect_eq "the user's settings since before the first installation" "$(settings_now)" "$settings_before"
    }

    # Windows 7 and later turn MSIINSTALLPERUSER=1 (with the package's ALLUSERS=2) into an
    # empty ALLUSERS, the per-user context. Wine 8 turns ALLUSERS=2 into 1 whatever
    # MSIINSTALLPERUSER says, so here the context is asked for with an empty ALLUSERS
    # (last on the line: Wine's msiexec would take the next word as its value), also
    # when removing, where Windows uses the context of the installation by itself.
    test_per_user_install_stays_out_of_program_files() {
        expect "msiexec /i for the current user succeeds" \
            msiexec /i "$(winpath "$pkg")" /qn MSIINSTALLPERUSER=1 ALLUSERS=
        expect "nothing in Program Files" test ! -e "$drive_c/Program Files/Corvenna"
        expect "nothing in Program Files (x86)" test ! -e "$drive_c/Program Files (x86)/Corvenna"
        expect "the program is in %LOCALAPPDATA%\\Programs\\Corvenna\\Quillora" \
            cmp -s "$user_programs/Corvenna/Quillora/quillora.exe" "$work/package.exe"
        expect_eq "the user's Start-menu shortcut" "$(shortcuts | grep -c "^$drive_c/users/.*/Start Menu/Programs/Quillora.lnk\$")" 1
        expect "registered for the user" test -n "$(product_icon 'HKCU\Software\Microsoft\Installer\Products')"
        expect_eq "registered for the machine" "$(product_icon 'HKLM\Software\Classes\Installer\Products')" ""
        expect "the notices are beside it" \
            cmp -s "$user_programs/Corvenna/Quillora/THIRD-PARTY-NOTICES.txt" "$work/notices.txt"
        expect "its key paths are under HKCU\\Software\\Corvenna\\Quillora Package" \
            quiet "$W" reg query 'HKCU\Software\Corvenna\Quillora Package' /v Program
        expect "msiexec /x for the current user succeeds" msiexec /x "$(winpath "$pkg")" /qn ALLUSERS=
        expect "its folders are gone" test ! -e "$user_programs/Corvenna"
        expect "%LOCALAPPDATA%\\Programs, which Windows owns, stays" test -d "$user_programs"
        expect "its key paths are gone" \
            bash -c '! "$@" >/dev/null 2>&1' _ "$W" reg query 'HKCU\Software\Corvenna\Quillora Package' /v Program
        expect_eq "shortcuts left" "$(shortcuts)" ""
        expect_eq "the user's settings" "$(settings_now)" "$settings_before"
    }

    test_signed_program_starts() {
        expect "the window appears" window_shown "$(winpath "$work/signed/quillora.exe")"
    }

    echo "Release tests under Wine ($arch package):"
    run_test test_install_per_machine
    run_test test_installed_program_starts_from_its_shortcut
    run_test test_newer_version_replaces_older
    run_test test_uninstall_leaves_no_trace_but_settings
    run_test test_per_user_install_stays_out_of_program_files
    run_test test_signed_program_starts
    echo "$passed $failed" >"$work/wine-results"
    exit 0
fi

# ---------------------------------------------------------------------------------------
# Without Wine: the release command and its files.

cd "$root"
rm -rf "$work/out" "$work/keys" "$work/wine-results" "$work/clones"
mkdir -p "$work/out" "$work/keys" "$work/clones"
chmod 700 "$work/keys"
elsewhere=$(mktemp -d /tmp/quillora-release-test.XXXXXX)
trap 'rm -rf "$work/keys" "$elsewhere"' EXIT
[ -f "build/$preset/app/quillora.exe" ] || {
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target quillora
}
# The parts list's validator: the CycloneDX project's own, with the published schema.
validator="$root/build/sbom-validator"
if ! cmp -s "$validator/package-lock.json" tests/release/sbom-validator/package-lock.json ||
    [ ! -d "$validator/node_modules" ]; then
    rm -rf "$validator" && mkdir -p "$validator"
    cp tests/release/sbom-validator/package.json tests/release/sbom-validator/package-lock.json "$validator/"
    (cd "$validator" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
cp tests/release/sbom-validator/validate.js "$validator/"

# The throw-away certificate: a self-signed code-signing certificate whose password
# exists only in a file of the build tree, never on a command line.
keys="$work/keys"
head -c 24 /dev/urandom | base64 >"$keys/password"
head -c 24 /dev/urandom | base64 >"$keys/wrong-password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quillora release test" \
    -addext extendedKeyUsage=codeSigning -keyout "$keys/key.pem" -out "$keys/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" \
    -passout "file:$keys/password" -out "$keys/signer.pfx"
# Someone else's certificate, exported as older Windows export one (RC2-40 encryption).
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Someone else" \
    -addext extendedKeyUsage=codeSigning -keyout "$keys/other-key.pem" -out "$keys/other.pem" 2>/dev/null
openssl pkcs12 -export -legacy -inkey "$keys/other-key.pem" -in "$keys/other.pem" \
    -passout "file:$keys/password" -out "$keys/legacy.pfx"
rm "$keys/key.pem" "$keys/other-key.pem"
fingerprint() { openssl x509 -in "$1" -noout -fingerprint -sha256 | cut -d= -f2; }

# The commit the releases are built from, and clones of it. A clone shares the objects
# of this repository, so a commit made by git stash create is there too. A clone that
# another user reads has objects of its own (own_clone), copied from clone A: this
# checkout may lie where nobody else can enter.
commit=$(git stash create)
commit=${commit:-$(git rev-parse HEAD)}
clone() {
    git clone -q --shared --no-checkout "$root" "$1"
    git -C "$1" checkout -q --detach "$2"
}
own_clone() {
    git clone -q --no-local --no-checkout "$A" "$1"
    git -C "$1" checkout -q --detach "$commit"
}
A="$work/clones/a/quillora"
clone "$A" "$commit"

# release NAME [VAR=VALUE...]: runs clone A's release command into $work/out/NAME with
# only the signing variables given, from the folder $work/out (so that the signed
# release's relative paths to its certificate and password are relative to there),
# keeping its output and exit status, and the link map of the program it built as
# $work/out/NAME.map (the release does not ship it).
release() {
    local name=$1; shift
    local status=0
    (cd "$work/out" && env -u QUILLORA_SIGN_PFX -u QUILLORA_SIGN_PASSWORD_FILE -u QUILLORA_SIGN_TIMESTAMP_URL "$@" \
        timeout 900 bash "$A/scripts/release.sh" "$work/out/$name") >"$work/out/$name.log" 2>&1 || status=$?
    echo "$status" >"$work/out/$name.status"
    cp "$A/build/release-build/src/build/windows/app/quillora.map" "$work/out/$name.map" 2>/dev/null || true
}
sign_env=(QUILLORA_SIGN_PFX=../keys/signer.pfx QUILLORA_SIGN_PASSWORD_FILE=../keys/password)
echo "Building the release: unsigned, then signed with a throw-away certificate"
release unsigned
release signed "${sign_env[@]}"
release legacy QUILLORA_SIGN_PFX=../keys/legacy.pfx QUILLORA_SIGN_PASSWORD_FILE=../keys/password
# The variable that once marked the fixed environment, set from outside beside flags that
# stop any build they reach.
planted=(CFLAGS=--planted-by-the-caller CXXFLAGS=--planted-by-the-caller LDFLAGS=--planted-by-the-caller)
release planted QUILLORA_RELEASE_ENV="$A" "${planted[@]}"

# The second build: another clone in another folder, by another user (nobody), under
# another clock (a year and more ahead), time zone, locale and umask, with compiler and
# linker variables that would change or break the program (debugging information, a
# windows.h that stops the build, a compiler earlier in PATH that fails), and git set to
# give text files Windows line ends (core.autocrlf=true), every file outside scripts/
# (which bash must read) checked out again so: the tree is clean.
echo "Building it again from another clone, under other conditions"
B="$elsewhere/some/other/folder/q"
mkdir -p "${B%/*}" "$elsewhere/include" "$elsewhere/lib" "$elsewhere/bin"
own_clone "$B"
git -C "$B" config core.autocrlf true
git -C "$B" ls-files -z | grep -zv '^scripts/' | (cd "$B" && xargs -0 rm -f)
git -C "$B" checkout -q -- .
echo '#error "the builder'"'"'s CPATH reached the build"' >"$elsewhere/include/windows.h"
for tool in i686-w64-mingw32-g++-posix i686-w64-mingw32-gcc-posix cmake; do
    printf '#!/bin/sh\necho "the builder'"'"'s PATH reached the build" >&2\nexit 1\n' >"$elsewhere/bin/$tool"
    chmod 755 "$elsewhere/bin/$tool"
done
chown -R nobody: "$elsewhere"
chmod 755 "$elsewhere"
(cd "$B" && setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$elsewhere" USER=nobody LOGNAME=nobody TZ=Pacific/Chatham LANG=fr_FR.UTF-8 LC_ALL= \
    PATH="$elsewhere/bin:$PATH" CFLAGS=-g CXXFLAGS="-g -O0" LDFLAGS=-Wl,--no-gc-sections \
    CPATH="$elsewhere/include" LIBRARY_PATH="$elsewhere/lib" \
    bash -c 'umask 077; exec faketime -f "+400d" timeout 900 bash scripts/release.sh "$1"' _ "$elsewhere/out") \
    >"$work/out/elsewhere.log" 2>&1 && echo 0 >"$work/out/elsewhere.status" || echo $? >"$work/out/elsewhere.status"

shipped=build/windows/app/quillora.exe
version=$(exe_version "$shipped")
msi="$work/out/unsigned/Quillora-$version.msi"
zip="$work/out/unsigned/Quillora-$version.zip"
cdx="$work/out/unsigned/Quillora-$version.cdx.json"
release_files=("Quillora-$version.msi" "Quillora-$version.zip" "Quillora-$version.cdx.json" \
    THIRD-PARTY-NOTICES.txt SHA256SUMS)
mkdir -p "$work/out/unsigned-zip" "$work/out/signed-zip" "$work/out/signed-msi"
unzip -q -o "$zip" -d "$work/out/unsigned-zip" || true
unzip -q -o "$work/out/signed/Quillora-$version.zip" -d "$work/out/signed-zip" || true
msiextract -C "$work/out/signed-msi" "$work/out/signed/Quillora-$version.msi" >/dev/null 2>&1 || true
release_exe="$work/out/unsigned-zip/quillora.exe"
cp "$work/out/unsigned/THIRD-PARTY-NOTICES.txt" "$work/notices.txt" 2>/dev/null || true

# same_release DIR1 DIR2: the two folders hold the same files, byte for byte; else says
# which differ.
same_release() {
    local f bad=0
    [ "$(ls -A "$1")" = "$(ls -A "$2")" ] || { echo "files: $(ls -A "$1" | tr '\n' ' ') against $(ls -A "$2" | tr '\n' ' ')"; bad=1; }
    for f in "$1"/*; do
        cmp -s "$f" "$2/${f##*/}" || { echo "${f##*/} differs"; bad=1; }
    done
    return $bad
}

test_release_command_makes_msi_and_zip() {
    expect_eq "exit status" "$(cat "$work/out/unsigned.status")" 0
    expect "Quillora-$version.msi" test -s "$msi"
    expect "Quillora-$version.zip" test -s "$zip"
    expect "it says the release is unsigned" grep -q '^UNSIGNED' "$work/out/unsigned.log"
    expect "the zip holds the program, the text and the notices" \
        diff <(unzip -Z1 "$zip" | sort) <(printf '%s\n' INSTALL.txt THIRD-PARTY-NOTICES.txt quillora.exe)
    expect "the zip's notices are the release's" \
        cmp -s "$work/out/unsigned-zip/THIRD-PARTY-NOTICES.txt" "$work/out/unsigned/THIRD-PARTY-NOTICES.txt"
    expect "the release's files" diff <(ls "$work/out/unsigned") <(printf '%s\n' "${release_files[@]}" | sort)
    expect "the program in the zip passes the program's checks" quiet bash scripts/check-exe.sh "$release_exe" "$work/out/unsigned.map"
    expect_eq "its version" "$(exe_version "$release_exe")" "$version"
    expect_eq "the version is the program's FILEVERSION a, b, c, d as a.b.d" "$version" \
        "$(sed -nE 's/^FILEVERSION[[:space:]]+([0-9]+),[[:space:]]*([0-9]+),[[:space:]]*[0-9]+,[[:space:]]*([0-9]+)[[:space:]]*$/\1.\2.\3/p' ui/resources/quillora.rc)"
    local text="$work/out/unsigned-zip/INSTALL.txt" line
    for line in "Quillora $version" 'msiexec /i Quillora-'"$version"'.msi /qn' \
        '[HKEY_CURRENT_USER\Software\Corvenna\Quillora]' '"AccessPath"=' 'reg import quillora.reg' \
        'reg delete HKCU\Software\Corvenna\Quillora /f' THIRD-PARTY-NOTICES.txt; do
        expect "INSTALL.txt says: $line" grep -qF "$line" "$text"
    done
    expect "INSTALL.txt has Windows line ends" test "$(grep -c $'\r$' "$text")" -eq "$(wc -l <"$text")"
}

test_package_properties() {
    local cases=(
        "ProductName|Quillora"
        "Manufacturer|Corvenna"
        "ProductVersion|$version"
        "UpgradeCode|$upgrade_code"
        "ALLUSERS|2"
        "MSIINSTALLPERUSER|"
        "ARPPRODUCTICON|quillora.ico"
    )
    local c
    for c in "${cases[@]}"; do
        expect_eq "property ${c%%|*}" "$(property "$msi" "${c%%|*}")" "${c#*|}"
    done
    expect "the icon is the program's" cmp -s <(msiinfo extract "$msi" Icon.quillora.ico) ui/resources/quillora.ico
    local summary
    summary=$(msiinfo suminfo "$msi")
    expect "a 32-bit package" grep -q '^Template: Intel;1033$' <<<"$summary"
    # Word count 2: compressed, and administrator rights asked for a per-machine install.
    expect "word count 2" grep -q '^Source: 2 ' <<<"$summary"
}

test_package_upgrades_older_versions_only() {
    expect_eq "Upgrade rows" "$(rows "$msi" Upgrade | cut -f1-5,7 | sort)" \
        "$(printf '%s\t\t%s\t\t1\tWIX_UPGRADE_DETECTED\n%s\t%s\t\t\t2\tWIX_DOWNGRADE_DETECTED' \
            "$upgrade_code" "$version" "$upgrade_code" "$version" | sort)"
    expect_eq "downgrades refused" "$(rows "$msi" LaunchCondition | cut -f1)" "NOT WIX_DOWNGRADE_DETECTED"
    local seq validate remove initialize
    seq=$(rows "$msi" InstallExecuteSequence)
    validate=$(awk -F'\t' '$1 == "InstallValidate" { print $3 }' <<<"$seq")
    remove=$(awk -F'\t' '$1 == "RemoveExistingProducts" { print $3 }' <<<"$seq")
    initialize=$(awk -F'\t' '$1 == "InstallInitialize" { print $3 }' <<<"$seq")
    expect "the older version is removed between InstallValidate and InstallInitialize" \
        test "${remove:-0}" -gt "$validate" -a "${remove:-0}" -lt "$initialize"
}

test_package_installs_the_exe_only() {
    local comps files
    comps=$(rows "$msi" Component | cut -f1,3-6 | sort)
    # Component, folder, attributes (0: 32-bit, 4: registry key path), condition, key
    # path (registry key paths as the value they name).
    local reg
    reg=$(rows "$msi" Registry)
    comps=$(awk -F'\t' 'NR == FNR { value[$1] = $4; next }
        { k = $6; if (k in value) k = "HKCU value " value[k]; print $1 "\t" $3 "\t" $4 "\t" $5 "\t" k }' \
        <(awk -F'\t' '$2 == 1 && $3 == "Software\\Corvenna\\Quillora Package"' <<<"$reg") \
        <(rows "$msi" Component) | sort)
    expect_eq "components" "$comps" "$(printf '%s\n' \
        $'MachineCorvenna\tCorvennaFolder\t0\tALLUSERS\t' \
        $'MachineExe\tINSTALLDIR\t0\tALLUSERS\tMachineExe' \
        $'MachineNotices\tINSTALLDIR\t0\tALLUSERS\tMachineNotices' \
        $'UserCorvenna\tUserCorvennaFolder\t4\tNOT ALLUSERS\tHKCU value Folder' \
        $'UserExe\tUSERINSTALLDIR\t4\tNOT ALLUSERS\tHKCU value Program' \
        $'UserNotices\tUSERINSTALLDIR\t4\tNOT ALLUSERS\tHKCU value Notices' | sort)"
    # The one component without a key path of its own is keyed by its folder.
    expect_eq "folders created" "$(rows "$msi" CreateFolder | sort)" $'CorvennaFolder\tMachineCorvenna'
    files=$(rows "$msi" File | cut -f1-6 | sort)
    local size nsize
    size=$(stat -c %s "$release_exe")
    nsize=$(stat -c %s "$work/out/unsigned/THIRD-PARTY-NOTICES.txt")
    # File, component, name, size, version, language: the program's version resource.
    expect_eq "files" "$files" "$(printf '%s\t%s\t%s\t%s\t%s\t%s\n' \
        MachineExe MachineExe quillora.exe "$size" "${version%.*}.0.${version##*.}" 1033 \
        MachineNotices MachineNotices THIRD-PARTY-NOTICES.txt "$nsize" "" "" \
        UserExe UserExe quillora.exe "$size" "${version%.*}.0.${version##*.}" 1033 \
        UserNotices UserNotices THIRD-PARTY-NOTICES.txt "$nsize" "" "" | sort)"
    expect_eq "folders" "$(rows "$msi" Directory | cut -f1-3 | sort)" "$(printf '%s\n' \
        $'CorvennaFolder\tProgramFilesFolder\tCorvenna' $'INSTALLDIR\tCorvennaFolder\tQuillora' \
        $'LocalAppDataFolder\tTARGETDIR\t.' $'ProgramFilesFolder\tTARGETDIR\t.' \
        $'ProgramMenuFolder\tTARGETDIR\t.' $'TARGETDIR\t\tSourceDir' \
        $'USERINSTALLDIR\tUserCorvennaFolder\tQuillora' \
        $'UserCorvennaFolder\tUserProgramsFolder\tCorvenna' \
        $'UserProgramsFolder\tLocalAppDataFolder\tPrograms' | sort)"
    # Every folder the package makes, but not %LOCALAPPDATA%\Programs, which Windows owns.
    expect_eq "folders removed when empty on uninstall" "$(rows "$msi" RemoveFile | cut -f2-5 | sort)" \
        "$(printf '%s\n' $'MachineCorvenna\t\tCorvennaFolder\t2' $'MachineExe\t\tINSTALLDIR\t2' \
            $'UserCorvenna\t\tUserCorvennaFolder\t2' $'UserExe\t\tUSERINSTALLDIR\t2' | sort)"
    expect_eq "Start-menu shortcuts" "$(rows "$msi" Shortcut | cut -f2-5,9,12 | sort)" "$(printf '%s\n' \
        $'ProgramMenuFolder\tQuillora\tMachineExe\t[#MachineExe]\tquillora.ico\tINSTALLDIR' \
        $'ProgramMenuFolder\tQuillora\tUserExe\t[#UserExe]\tquillora.ico\tUSERINSTALLDIR' | sort)"
    local extracted="$work/out/unsigned-msi"
    rm -rf "$extracted" && mkdir -p "$extracted"
    msiextract -C "$extracted" "$msi" >/dev/null
    expect_eq "what the package unpacks" "$(cd "$extracted" && find . -type f | sed 's|.*/||' | sort -u)" \
        "$(printf '%s\n' THIRD-PARTY-NOTICES.txt quillora.exe)"
    local f
    while IFS= read -r f; do
        expect "$f is the released program" cmp -s "$f" "$release_exe"
    done < <(find "$extracted" -type f -name quillora.exe)
    while IFS= read -r f; do
        expect "$f is the release's notices" cmp -s "$f" "$work/out/unsigned/THIRD-PARTY-NOTICES.txt"
    done < <(find "$extracted" -type f -name THIRD-PARTY-NOTICES.txt)
}

test_package_has_no_custom_action_and_keeps_off_the_settings() {
    local table
    for table in CustomAction Binary RemoveRegistry; do
        expect_eq "$table rows" "$(rows "$msi" "$table")" ""
    done
    # The registry: only the per-user components' key paths, one value each, under
    # HKEY_CURRENT_USER (root 1) beside the settings key, never in it.
    expect_eq "Registry rows" "$(rows "$msi" Registry | cut -f2-6 | sort)" "$(printf '%s\n' \
        $'1\tSoftware\\Corvenna\\Quillora Package\tFolder\t#1\tUserCorvenna' \
        $'1\tSoftware\\Corvenna\\Quillora Package\tNotices\t#1\tUserNotices' \
        $'1\tSoftware\\Corvenna\\Quillora Package\tProgram\t#1\tUserExe' | sort)"
    expect_eq "Registry rows on the settings key" \
        "$(rows "$msi" Registry | awk -F'\t' 'tolower($3) ~ /^software\\corvenna\\quillora(\\|$)/')" ""
}

test_signed_release() {
    local out="$work/out/signed" cert="$keys/cert.pem" f
    expect_eq "exit status" "$(cat "$out.status")" 0
    expect "it says it is signed" grep -q '^Signed with the certificate' "$out.log"
    local signed=("$out/Quillora-$version.msi" "$work/out/signed-zip/quillora.exe")
    mapfile -t -O 2 signed < <(find "$work/out/signed-msi" -type f -name quillora.exe)
    expect_eq "signed files" "${#signed[@]}" 4
    for f in "${signed[@]}"; do
        expect "${f#"$work/"} verifies against the certificate" \
            quiet osslsigncode verify -CAfile "$cert" -in "$f"
    done
    expect "the signed program passes the program's checks" \
        quiet bash scripts/check-exe.sh "$work/out/signed-zip/quillora.exe" "$work/out/signed.map"
    for f in "$msi" "$release_exe"; do
        expect "${f#"$work/"} of the unsigned release carries no signature" \
            bash -c '! osslsigncode verify -CAfile "$1" -in "$2" >/dev/null 2>&1' _ "$cert" "$f"
    done
    expect "the password is in no output" bash -c '! grep -rqF -f "$1" "$2"' _ "$keys/password" "$work/out"
}

test_failed_signing_leaves_no_release() {
    # Name | variables (;-separated) | stopped before the build | what the message says.
    local cases=(
        "wrong-password|QUILLORA_SIGN_PASSWORD_FILE=$keys/wrong-password|yes|does not open $keys/signer.pfx (wrong password"
        "legacy-wrong-password|QUILLORA_SIGN_PFX=$keys/legacy.pfx;QUILLORA_SIGN_PASSWORD_FILE=$keys/wrong-password|yes|does not open $keys/legacy.pfx (wrong password"
        "no-password-file|QUILLORA_SIGN_PASSWORD_FILE=$keys/missing|yes|cannot read the password file"
        "no-timestamp|QUILLORA_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/|no|no timestamp from http://127.0.0.1:9/"
        "timestamp-without-certificate|-|yes|there is no certificate to sign with"
    )
    local c name vars before message out
    for c in "${cases[@]}"; do
        IFS='|' read -r name vars before message <<<"$c"
        IFS=';' read -r -a vars <<<"$vars"
        out="$work/out/$name"
        mkdir -p "$out"
        # An older build of this version, which a failed release must not leave behind.
        echo old >"$out/Quillora-$version.msi"
        if [ "$name" = timestamp-without-certificate ]; then
            release "$name" QUILLORA_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/
        else
            release "$name" "${sign_env[@]}" "${vars[@]}"
        fi
        expect "$name: the release fails" test "$(cat "$out.status")" -ne 0
        expect "$name: it says why" grep -qF "$message" "$out.log"
        [ "$before" = no ] || expect "$name: nothing was built" bash -c '! grep -q "Built target" "$1"' _ "$out.log"
        expect_eq "$name: files left" "$(ls -A "$out")" ""
        expect "$name: no password in the output" \
            bash -c '! grep -qF -f "$1" "$3" && ! grep -qF -f "$2" "$3"' _ \
            "$keys/password" "$keys/wrong-password" "$out.log"
    done
    expect "the shipped program in the build tree stays unsigned" \
        bash -c '! osslsigncode verify -CAfile "$1" -in "$2" >/dev/null 2>&1' _ "$keys/cert.pem" "$shipped"
}

test_legacy_pfx_signs() {
    local out="$work/out/legacy" f
    expect_eq "exit status" "$(cat "$out.status")" 0
    expect "it says it is signed" grep -q '^Signed with the certificate' "$out.log"
    rm -rf "$work/out/legacy-zip" && mkdir -p "$work/out/legacy-zip"
    unzip -q "$out/Quillora-$version.zip" -d "$work/out/legacy-zip"
    for f in "$out/Quillora-$version.msi" "$work/out/legacy-zip/quillora.exe"; do
        expect "${f#"$work/"} verifies against the legacy file's certificate" \
            quiet osslsigncode verify -CAfile "$keys/other.pem" -in "$f"
    done
    expect "the password is in no output" bash -c '! grep -qF -f "$1" "$2"' _ "$keys/password" "$out.log"
}

test_two_clones_build_the_same_bytes() {
    expect_eq "exit status of the second build" "$(cat "$work/out/elsewhere.status")" 0
    expect_eq "the second build ran as" "$(stat -c %U "$elsewhere/out/SHA256SUMS" 2>/dev/null)" nobody
    expect "its checkout has Windows line ends" grep -q $'\r$' "$B/installer/INSTALL.txt"
    expect_eq "and is clean" "$(as_nobody "$B" git status --porcelain)" ""
    local report
    report=$(same_release "$work/out/unsigned" "$elsewhere/out") || fail "the two builds differ: $report"
}

# The toolchain lock: only the packages whose files reach the release, each with how; the
# parts list records them and the rest of the build's packages; release.sh names each
# locked package at another version and goes on, and the bytes show that it did not matter.
test_toolchain_lock() {
    local lock=scripts/toolchain.lock recorded=scripts/toolchain.recorded p
    for p in g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-common wixl msitools \
        libmsi0:amd64 libgcab-1.0-0:amd64 libfaketime:amd64 zip; do
        expect "the lock names $p" grep -q "^$p " "$lock"
    done
    # Read by the build, but nothing they write reaches the release.
    for p in git libcurl4:amd64 libc6:amd64; do
        expect "$p is recorded, not locked" bash -c 'grep -q "^$1 " "$2" && ! grep -q "^$1 " "$3"' _ "$p" "$recorded" "$lock"
    done
    expect_eq "locked lines that do not say how" "$(grep -v '^#' "$lock" | grep -vc ' # .*reaches Quillora-' || true)" 0
    expect "no backport in it" bash -c '! grep -q "~bpo" "$1"' _ "$lock"
    local differences
    if differences=$(/usr/bin/python3 scripts/release_parts.py lock-check); then
        expect "the release names no locked package" bash -c '! grep -q "differ from scripts/toolchain.lock" "$1"' _ "$work/out/unsigned.log"
    else
        while IFS= read -r p; do
            expect "the release names $p" grep -qF "  $p" "$work/out/unsigned.log"
        done <<<"$differences"
    fi
    # The parts list: every locked package as a build tool with its locked version, every
    # recorded one as the build's environment, each at the version installed.
    installed() { dpkg-query -W -f='${db:Status-Abbrev}\t${Version}\n' "$1" 2>/dev/null | awk -F'\t' '/^ii/ { print $2 }'; }
    local want
    want=$({ sed 's/#.*//' "$lock" | awk 'NF == 2' | while read -r p v; do echo "$p build tool $(installed "$p") $v"; done
        sed 's/#.*//' "$recorded" | awk 'NF == 1' | while read -r p; do echo "$p build environment $(installed "$p") -"; done; } | sort)
    local listed
    listed=$(/usr/bin/python3 - "$cdx" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
for c in doc["components"]:
    props = {p["name"]: p["value"] for p in c.get("properties", [])}
    if props.get("quillora:role") in ("build tool", "build environment"):
        print(c["name"], props["quillora:role"], c["version"], props.get("quillora:locked-version", "-"))
PY
    )
    expect_eq "build tools in the parts list" "$(sort <<<"$listed")" "$want"
    expect "the parts list names the lock's SHA-256" grep -qF "$(sha256sum <"$lock" | cut -d' ' -f1)" "$cdx"

    # A clone whose lock names another zip, committed at the same time (the time the
    # release writes), built by an ordinary user (no set-up runs): named, and the same
    # program, package and zip.
    local D="$elsewhere/other-lock" status
    own_clone "$D"
    sed -i 's/^zip [^ ]*/zip 3.0-1+quillora.test/' "$D/scripts/toolchain.lock"
    GIT_COMMITTER_DATE="$(git log -1 --format=%ct "$commit") +0000" \
        git -C "$D" -c user.name=test -c user.email=test@example.com commit -q -am "another zip"
    chown -R nobody: "$D"
    status=0
    as_nobody "$D" timeout 900 bash scripts/release.sh "$elsewhere/other-lock-out" >"$work/out/other-lock.log" 2>&1 || status=$?
    expect_eq "release.sh with another locked zip: exit status" "$status" 0
    expect "it names the difference" grep -qF "zip: the lock names 3.0-1+quillora.test, this machine has $(dpkg-query -W -f='${Version}' zip)" "$work/out/other-lock.log"
    local f
    for f in "Quillora-$version.msi" "Quillora-$version.zip" THIRD-PARTY-NOTICES.txt; do
        expect "$f is the release's" cmp -s "$elsewhere/other-lock-out/$f" "$work/out/unsigned/$f"
    done
}

# The same comparison holds two builds of the commit before this work apart: it fails
# for the reason it is there.
test_commit_before_this_work_builds_differently() {
    local added before C="$work/clones/old/quillora" report
    added=$(git log --format=%H --diff-filter=A -- scripts/release_parts.py | tail -n 1)
    [ -n "$added" ] || { fail "no commit in this history adds scripts/release_parts.py"; return; }
    before=$(git rev-parse "$added^")
    clone "$C" "$before"
    (cd "$C" && timeout 900 bash scripts/release.sh "$work/out/old-1") >"$work/out/old-1.log" 2>&1
    expect_eq "its first build" "$?" 0
    (cd "$C" && faketime -f +1d timeout 900 bash scripts/release.sh "$work/out/old-2") >"$work/out/old-2.log" 2>&1
    expect_eq "its second build, a day later" "$?" 0
    if report=$(same_release "$work/out/old-1" "$work/out/old-2"); then
        fail "two builds of $before are the same"
    else
        expect "the program differs" bash -c 'cmp -s <(unzip -p "$1" quillora.exe) <(unzip -p "$2" quillora.exe); [ $? = 1 ]' _ \
            "$work/out/old-1/Quillora-$version.zip" "$work/out/old-2/Quillora-$version.zip"
        expect "the package differs" grep -q "Quillora-$version.msi differs" <<<"$report"
    fi
}

test_changed_working_tree_is_refused() {
    # Name | change.
    local cases=(
        "changed|echo changed >>README.md"
        "new file|echo new >new-file.txt"
    )
    local c name change out="$work/out/dirty" status
    for c in "${cases[@]}"; do
        IFS='|' read -r name change <<<"$c"
        (cd "$A" && eval "$change")
        status=0
        (cd "$A" && timeout 300 bash scripts/release.sh "$out") >"$out.log" 2>&1 || status=$?
        expect "$name: the release fails" test "$status" -ne 0
        expect "$name: it says why" grep -q 'the working tree has changes that are not committed' "$out.log"
        expect_eq "$name: files made" "$(ls -A "$out" 2>/dev/null)" ""
        git -C "$A" checkout -q -- . && git -C "$A" clean -q -f
    done
}

test_checksums_verify() {
    expect "sha256sum -c" quiet bash -c 'cd "$1" && sha256sum -c --strict SHA256SUMS' _ "$work/out/unsigned"
    expect_eq "files listed" "$(awk '{ print $2 }' "$work/out/unsigned/SHA256SUMS" | sort)" \
        "$(printf '%s\n' "${release_files[@]}" | grep -v SHA256SUMS | sort)"
    expect "a changed file fails it" bash -c 'd=$(mktemp -d) && cp "$1"/* "$d" && printf x >>"$d/THIRD-PARTY-NOTICES.txt" &&
        ! (cd "$d" && sha256sum -c --quiet SHA256SUMS >/dev/null 2>&1); s=$?; rm -rf "$d"; exit $s' _ "$work/out/unsigned"
}

# parts_list FILE: one line per component of the parts list: name, version, scope,
# Debian package (or the file's SHA-256), licence.
parts_list() {
    /usr/bin/python3 - "$1" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
m = doc["metadata"]["component"]
print("metadata", m["name"], m["version"], m["supplier"]["name"], sep="\t")
for c in doc["components"]:
    props = {p["name"]: p["value"] for p in c.get("properties", [])}
    other = props.get("quillora:debian-package") or (c["hashes"][0]["content"] if c.get("hashes") else c["name"])
    lic = " ".join(l.get("expression", "") for l in c.get("licenses", []))
    print(c["name"], c.get("version", ""), c["scope"], other, lic, sep="\t")
PY
}

test_parts_list() {
    expect "valid CycloneDX 1.5 by the published schema" quiet node "$validator/validate.js" "$cdx"
    sed 's/"alg": "SHA-256"/"alg": "SHA-999"/' "$cdx" >"$work/out/invalid.cdx.json"
    expect "one with a hash algorithm the schema does not know is refused" \
        bash -c '! node "$1" "$2" >/dev/null 2>&1' _ "$validator/validate.js" "$work/out/invalid.cdx.json"
    local list
    list=$(parts_list "$cdx")
    expect_eq "Quillora, its version and supplier" "$(grep '^metadata' <<<"$list")" "$(printf 'metadata\tQuillora\t%s\tCorvenna' "$version")"
    expect_eq "runtime parts" "$(awk -F'\t' '$3 == "required" { print $1 }' <<<"$list" | sort)" \
        "$(printf '%s\n' libgcc libstdc++ mingw-w64-crt winpthreads)"
    local name v scope pkg lic
    while IFS=$'\t' read -r name v scope pkg lic; do
        expect_eq "$name: the installed version of $pkg" "$v" "$(dpkg-query -W -f='${Version}' "$pkg")"
        expect "$name: a licence" test -n "$lic"
    done < <(awk -F'\t' '$3 == "required"' <<<"$list")
    expect "the GCC runtime's licence" grep -qP '^libstdc\+\+\t.*\tGPL-3.0-or-later WITH GCC-exception-3.1$' <<<"$list"
    while IFS=$'\t' read -r name v scope pkg lic; do
        expect_eq "tool $name: the installed version" "$v" "$(dpkg-query -W -f='${Version}' "$name")"
    done < <(awk -F'\t' '$3 == "excluded" && $2 != ""' <<<"$list")
    local f
    for f in "Quillora-$version.msi" "Quillora-$version.zip" THIRD-PARTY-NOTICES.txt; do
        expect_eq "$f's checksum" "$(awk -F'\t' -v n="$f" '$1 == n { print $4 }' <<<"$list")" \
            "$(sha256sum <"$work/out/unsigned/$f" | cut -d' ' -f1)"
    done
    expect_eq "the program's checksum" "$(awk -F'\t' '$1 == "quillora.exe" { print $4 }' <<<"$list")" \
        "$(sha256sum <"$release_exe" | cut -d' ' -f1)"
    expect "no path of the build machine" bash -c '! grep -qE "/work/|/tmp/|/root|build/release" "$1"' _ "$cdx"
}

test_notices_name_every_runtime_part() {
    local notices="$work/out/unsigned/THIRD-PARTY-NOTICES.txt" name v scope pkg lic
    while IFS=$'\t' read -r name v scope pkg lic; do
        expect "$name $v is named" grep -qF "  $name $v (Debian package $pkg)" "$notices"
        expect "$pkg's copyright file is in it" grep -qF "$(sed -n '5p' "/usr/share/doc/$pkg/copyright")" "$notices"
    done < <(parts_list "$cdx" | awk -F'\t' '$3 == "required"')
}

# as_nobody DIR COMMAND...: COMMAND in DIR as the user nobody, in a plain environment.
as_nobody() {
    local dir=$1; shift
    (cd "$dir" && setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$elsewhere" USER=nobody LOGNAME=nobody LC_ALL=C.UTF-8 "$@")
}
# verify NAME [OPTION...] -- FILE...: scripts/verify-release.sh of clone B, as the user
# nobody, on copies of FILEs that it can read (this checkout may lie where nobody can't),
# with the variables of verify_env; output and status kept.
verify_env=()
verify() {
    local name=$1 opts=() f status=0 given="$elsewhere/received/$1"
    shift
    while [ "$1" != -- ]; do opts+=("$1"); shift; done
    shift
    rm -rf "$given" && mkdir -p "$given"
    for f in "$@"; do
        mkdir -p "$given/$(dirname "${f#/}")" && cp "$f" "$given/${f#/}"
    done
    chown -R nobody: "$elsewhere/received"
    as_nobody "$B" env "${verify_env[@]}" timeout 900 bash scripts/verify-release.sh "${opts[@]}" "${@/#\//$given/}" \
        >"$work/out/verify-$name.log" 2>&1 || status=$?
    echo "$status"
}

test_verify_release() {
    local s="$work/out/signed" t="$work/out/tampered"
    # Signed, and no signer pinned: the files are the commit's, but not who signed them.
    expect_eq "a signed release matches, its signer not pinned" "$(verify signed -- "$s"/* "$work/out/signed-zip/quillora.exe")" 3
    expect "it says so last" grep -q '^MATCH, signer not pinned: ' <(tail -n 1 "$work/out/verify-signed.log")
    expect "it followed the signed program into the package" \
        grep -q "same       Quillora-$version.msi (built around its signed program" "$work/out/verify-signed.log"
    expect "it names its toolchain" grep -q '^  gcc-mingw-w64-i686-posix ' "$work/out/verify-signed.log"

    # One byte of the program changed, alone and in the archive.
    rm -rf "$t" && mkdir -p "$t/x"
    cp "$work/out/signed-zip/quillora.exe" "$t/x/quillora.exe"
    printf '\x90' | dd of="$t/x/quillora.exe" bs=1 seek=$((0x1400)) conv=notrunc status=none
    cp "$s/Quillora-$version.zip" "$t/"
    (cd "$t/x" && touch -r "$work/out/signed-zip/quillora.exe" quillora.exe && zip -q -X "$t/Quillora-$version.zip" quillora.exe)
    expect_eq "a tampered release does not" "$(verify tampered -- "$t/x/quillora.exe" "$t/Quillora-$version.zip")" 1
    expect "it names the program" grep -q '^  DIFFERENT  quillora.exe' "$work/out/verify-tampered.log"
    expect "it names the archive" grep -q "^  DIFFERENT  Quillora-$version.zip" "$work/out/verify-tampered.log"
    expect "it says so" grep -q '^DIFFERENT' "$work/out/verify-tampered.log"

    if [ -f "$work/out/old-1/Quillora-$version.msi" ]; then
        expect_eq "another commit's release does not" \
            "$(verify other -- "$work/out/old-1/Quillora-$version.msi" "$work/out/old-1/Quillora-$version.zip")" 1
        expect "it names the package" grep -q "^  DIFFERENT  Quillora-$version.msi" "$work/out/verify-other.log"
        expect "it names the archive" grep -q "^  DIFFERENT  Quillora-$version.zip" "$work/out/verify-other.log"
    else
        fail "no release of the commit before this work to check"
    fi
}

# Received releases that are not what the commit builds, or not signed by whom they must
# be, each DIFFERENT with its reason; the signer is shown, and a pinned one holds.
test_verify_signer_and_tampering() {
    local s="$work/out/signed" u="$work/out/unsigned" t="$work/out/tampering" ours theirs
    ours=$(fingerprint "$keys/cert.pem")
    theirs=$(fingerprint "$keys/other.pem")
    rm -rf "$t" && mkdir -p "$t/replaced" "$t/resigned" "$t/padded"

    # Another package, its summary's author changed and signed again with the release's
    # own certificate, with SHA256SUMS and the parts list made again over it.
    local summary
    osslsigncode remove-signature -in "$s/Quillora-$version.msi" -out "$t/replaced/unsigned.msi" >/dev/null
    summary=$(msiinfo suminfo "$t/replaced/unsigned.msi")
    msibuild "$t/replaced/unsigned.msi" -s "$(sed -n 's/^Subject: //p' <<<"$summary")" Someone \
        "$(sed -n 's/^Template: //p' <<<"$summary")" "$(sed -n 's/^Revision number (UUID): //p' <<<"$summary")"
    env QUILLORA_SIGN_PFX="$keys/signer.pfx" QUILLORA_SIGN_PASSWORD_FILE="$keys/password" \
        bash scripts/sign.sh "$t/replaced/unsigned.msi"
    cp "$s/Quillora-$version.zip" "$s/THIRD-PARTY-NOTICES.txt" "$t/replaced/"
    mv "$t/replaced/unsigned.msi" "$t/replaced/Quillora-$version.msi"
    /usr/bin/python3 scripts/release_parts.py sbom "$A/build/release-build/src/build/windows/app/quillora.map" \
        "$t/replaced/Quillora-$version.cdx.json" --version "$version" --commit "$commit" \
        --epoch "$(git log -1 --format=%ct "$commit")" "$work/out/signed-zip/quillora.exe" \
        "$t/replaced/Quillora-$version.msi" "$t/replaced/Quillora-$version.zip" "$t/replaced/THIRD-PARTY-NOTICES.txt"
    (cd "$t/replaced" && sha256sum "Quillora-$version.msi" "Quillora-$version.zip" "Quillora-$version.cdx.json" \
        THIRD-PARTY-NOTICES.txt >SHA256SUMS)
    expect "the replaced package passes sha256sum -c" quiet bash -c 'cd "$1" && sha256sum -c SHA256SUMS' _ "$t/replaced"

    # The signed program signed again with someone else's key.
    osslsigncode remove-signature -in "$work/out/signed-zip/quillora.exe" -out "$t/resigned/quillora.exe" >/dev/null
    env QUILLORA_SIGN_PFX="$keys/legacy.pfx" QUILLORA_SIGN_PASSWORD_FILE="$keys/password" \
        bash scripts/sign.sh "$t/resigned/quillora.exe"

    # The signed program with 16 bytes more in its certificate table, which the table's
    # header and the program's directory entry count in, as a signature does not cover them.
    /usr/bin/python3 - "$work/out/signed-zip/quillora.exe" "$t/padded/quillora.exe" <<'PY'
import struct, sys
d = bytearray(open(sys.argv[1], "rb").read())
pe = struct.unpack_from("<I", d, 0x3C)[0]
entry = pe + 24 + (96 if struct.unpack_from("<H", d, pe + 24)[0] == 0x10B else 112) + 4 * 8
at, size = struct.unpack_from("<II", d, entry)
d += b"quillora-padding"
struct.pack_into("<I", d, at, size + 16)
struct.pack_into("<II", d, entry, at, size + 16)
open(sys.argv[2], "wb").write(d)
PY

    local R=Quillora-$version
    # Name | options | files | status | what the output says (;-separated, each on a line).
    local cases=(
        "pinned-signer|--signer $ours|$s/$R.msi $s/$R.zip $s/$R.cdx.json $s/THIRD-PARTY-NOTICES.txt $s/SHA256SUMS|0|             $R.msi: signed by CN = Quillora release test, certificate SHA-256 $ours;MATCH: "
        "replaced-package-left-out||$t/replaced/$R.zip $t/replaced/SHA256SUMS $t/replaced/$R.cdx.json|1|  DIFFERENT  $R.cdx.json: it names $R.msi, which was not given;  DIFFERENT  SHA256SUMS: it names $R.msi, which was not given;  same       $R.zip"
        "replaced-package-given||$t/replaced/$R.msi $t/replaced/$R.zip $t/replaced/SHA256SUMS $t/replaced/$R.cdx.json|1|  DIFFERENT  $R.msi: the msi around the program is not the one built;  DIFFERENT  SHA256SUMS: it names $R.msi, which is not what the commit builds"
        "resigned-pinned|--signer $ours|$t/resigned/quillora.exe|1|             quillora.exe: signed by CN = Someone else, certificate SHA-256 $theirs;  DIFFERENT  quillora.exe: signed by CN = Someone else ($theirs), not by the signer --signer names ($ours)"
        "resigned-unpinned||$t/resigned/quillora.exe|3|             quillora.exe: signed by CN = Someone else, certificate SHA-256 $theirs;  CN = Someone else ($theirs)"
        "padded||$t/padded/quillora.exe|1|  DIFFERENT  quillora.exe: its certificate table holds ;bytes beyond the signature's"
        "unsigned-pinned|--signer $ours|$u/$R.zip|1|  DIFFERENT  $R.zip: quillora.exe inside: not signed, but --signer names $ours"
    )
    local c name opts given want lines line log
    for c in "${cases[@]}"; do
        IFS='|' read -r name opts given want lines <<<"$c"
        read -r -a opts <<<"$opts"
        read -r -a given <<<"$given"
        expect_eq "$name: exit status" "$(verify "$name" "${opts[@]}" -- "${given[@]}")" "$want"
        log="$work/out/verify-$name.log"
        IFS=';' read -r -a lines <<<"$lines"
        for line in "${lines[@]}"; do
            expect "$name: it says '$line'" grep -qF -- "$line" "$log"
        done
        # The last line, which is what a reader of the result alone sees.
        case $want in
            0) expect "$name: the last line says MATCH" grep -q '^MATCH: ' <(tail -n 1 "$log") ;;
            1) expect "$name: the last line says DIFFERENT" grep -q '^DIFFERENT: ' <(tail -n 1 "$log") ;;
            3) expect "$name: the last line says the signer is not pinned" grep -q '^MATCH, signer not pinned: ' <(tail -n 1 "$log") ;;
        esac
    done

    # Parts lists that record other versions of the build's packages: a locked one is named
    # before the build, a recorded one shapes no byte; either way the files are compared,
    # and the parts list is the release's, its build environment named. One that differs
    # in anything else is not.
    mkdir -p "$t/parts"
    # edit_parts NAME PACKAGE VERSION | NAME commit: a copy of the unsigned release's parts
    # list with the package at another version, or another commit.
    edit_parts() {
        /usr/bin/python3 - "$u/$R.cdx.json" "$t/parts/$1/$R.cdx.json" "$2" "${3:-}" <<'PY'
import json, os, sys
src, out, name, version = sys.argv[1:]
doc = json.load(open(src))
if name == "commit":
    for p in doc["metadata"]["component"]["properties"]:
        if p["name"] == "quillora:commit":
            p["value"] = "0" * 40
for c in doc["components"]:
    if c["name"] == name:
        c["version"] = version
        c.pop("purl", None)
os.makedirs(os.path.dirname(out), exist_ok=True)
open(out, "w").write(json.dumps(doc, indent=2, sort_keys=True, ensure_ascii=False) + "\n")
PY
    }
    local zipv libcv
    zipv=$(dpkg-query -W -f='${Version}' zip)
    libcv=$(dpkg-query -W -f='${Version}' libc6:amd64)
    edit_parts locked zip 3.0-1
    edit_parts recorded libc6:amd64 2.36-9+deb12u99
    edit_parts commit commit
    local pcases=(
        "locked|0|  zip: the release was built with 3.0-1, this machine has $zipv;Comparing all the same.;               zip (locked): 3.0-1 there, $zipv here"
        "recorded|0|Recorded only (they shape no byte;  libc6:amd64: the release was built with 2.36-9+deb12u99, this machine has $libcv;               libc6:amd64 (recorded only): 2.36-9+deb12u99 there, $libcv here"
        "commit|1|  DIFFERENT  $R.cdx.json: its text is not the one built"
    )
    for c in "${pcases[@]}"; do
        IFS='|' read -r name want lines <<<"$c"
        expect_eq "parts list, $name: exit status" \
            "$(verify "parts-$name" -- "$u/$R.msi" "$u/$R.zip" "$t/parts/$name/$R.cdx.json" "$u/THIRD-PARTY-NOTICES.txt")" "$want"
        IFS=';' read -r -a lines <<<"$lines"
        for line in "${lines[@]}"; do
            expect "parts list, $name: it says '$line'" grep -qF -- "$line" "$work/out/verify-parts-$name.log"
        done
        [ "$want" != 0 ] || expect "parts list, $name: MATCH" grep -q '^MATCH: ' <(tail -n 1 "$work/out/verify-parts-$name.log")
    done
    expect "a locked package is named before the build" \
        bash -c 'grep -n "^LOCKED PACKAGES DIFFER" "$1" | cut -d: -f1 | { read -r a; [ "$a" -lt "$(grep -n "^Comparing:" "$1" | cut -d: -f1)" ]; }' _ \
        "$work/out/verify-parts-locked.log"

    # Not as root: the set-up needs root, the check does not.
    local status=0
    (cd "$A" && timeout 60 bash scripts/verify-release.sh "$s/SHA256SUMS") >"$work/out/verify-root.log" 2>&1 || status=$?
    expect_eq "as root: exit status" "$status" 2
    expect "it says to run it as an ordinary user" grep -q "run it as an ordinary user, not as root" "$work/out/verify-root.log"
}

# The variables that once marked the fixed environment, set from outside with flags or a
# PATH that would break what they reach: the release and the check run in the fixed
# environment all the same.
test_environment_is_checked_whole() {
    expect_eq "release.sh with the marker and planted flags: exit status" "$(cat "$work/out/planted.status")" 0
    expect "it built" grep -q "Built target quillora" "$work/out/planted.log"
    local f
    for f in "Quillora-$version.msi" "Quillora-$version.zip"; do
        expect "$f is the release's" cmp -s "$work/out/planted/$f" "$work/out/unsigned/$f"
    done
    mkdir -p "$elsewhere/planted"
    printf '#!/bin/sh\necho "the caller'"'"'s PATH reached the check" >&2\nexit 2\n' >"$elsewhere/planted/cmp"
    chmod 755 "$elsewhere/planted/cmp"
    local u="$work/out/unsigned" R=Quillora-$version
    verify_env=(QUILLORA_VERIFY_ENV="$B" PATH="$elsewhere/planted:/usr/bin:/bin" "${planted[@]}")
    expect_eq "verify-release.sh with the marker and a planted PATH: exit status" \
        "$(verify planted -- "$u/$R.msi" "$u/$R.zip" "$u/$R.cdx.json" "$u/THIRD-PARTY-NOTICES.txt" "$u/SHA256SUMS")" 0
    verify_env=()
    expect "it says MATCH" grep -q '^MATCH: ' "$work/out/verify-planted.log"
    expect "the planted cmp did not run" bash -c '! grep -q "PATH reached the check" "$1"' _ "$work/out/verify-planted.log"
}

echo "Release tests ($version):"
run_test test_release_command_makes_msi_and_zip
run_test test_package_properties
run_test test_package_upgrades_older_versions_only
run_test test_package_installs_the_exe_only
run_test test_package_has_no_custom_action_and_keeps_off_the_settings
run_test test_signed_release
run_test test_failed_signing_leaves_no_release
run_test test_legacy_pfx_signs
run_test test_two_clones_build_the_same_bytes
run_test test_toolchain_lock
run_test test_commit_before_this_work_builds_differently
run_test test_changed_working_tree_is_refused
run_test test_checksums_verify
run_test test_parts_list
run_test test_notices_name_every_runtime_part
run_test test_verify_release
run_test test_verify_signer_and_tampering
run_test test_environment_is_checked_whole

# What Wine installs and starts: the release itself, or a package of the 64-bit build.
# The signed program keeps its name, which closing it looks for.
rm -rf "$work/signed" && mkdir -p "$work/signed"
newer_version="${version%.*}.$((${version##*.} + 1))"
if [ "$arch" = x86 ]; then
    package="$msi"
    cp "$release_exe" "$work/package.exe"
    cp "$work/out/signed-zip/quillora.exe" "$work/signed/quillora.exe"
else
    package="$work/out/Quillora-$version-x64.msi"
    cp "build/$preset/app/quillora.exe" "$work/package.exe"
    bash scripts/msi.sh "$work/package.exe" "$version" x64 "$package" "$work/notices.txt"
    cp "$work/package.exe" "$work/signed/quillora.exe"
    env QUILLORA_SIGN_PFX="$keys/signer.pfx" QUILLORA_SIGN_PASSWORD_FILE="$keys/password" \
        bash scripts/sign.sh "$work/signed/quillora.exe"
    test_64_bit_package() {
        expect "a 64-bit package" grep -q '^Template: x64;1033$' < <(msiinfo suminfo "$package")
        expect_eq "component attributes (256: 64-bit, 4: registry key path)" \
            "$(rows "$package" Component | cut -f4 | sort -u)" $'256\n260'
        expect_eq "its Program Files" "$(rows "$package" Directory | awk -F'\t' '$1 == "CorvennaFolder" { print $2 }')" \
            ProgramFiles64Folder
        expect "the signed 64-bit program verifies" \
            quiet osslsigncode verify -CAfile "$keys/cert.pem" -in "$work/signed/quillora.exe"
    }
    run_test test_64_bit_package
fi
# The newer version: the same program with a mark at its end, so that it can be told
# from the older one once installed.
cp "$work/package.exe" "$work/newer.exe"
printf 'newer build' >>"$work/newer.exe"
bash scripts/msi.sh "$work/newer.exe" "$newer_version" "$arch" "$work/out/Quillora-$newer_version-$arch.msi" "$work/notices.txt"
echo "$package" >"$work/package"
echo "$work/out/Quillora-$newer_version-$arch.msi" >"$work/newer-package"
echo "$version" >"$work/version"
echo "$newer_version" >"$work/newer-version"

rm -rf "$WINEPREFIX"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash scripts/wine-session.sh "$work" bash "$root/tests/release/release_test.sh" --wine || true
if [ -f "$work/wine-results" ]; then
    read -r wine_passed wine_failed <"$work/wine-results"
    passed=$((passed + wine_passed)) failed=$((failed + wine_failed))
else
    echo "  FAIL  the tests under Wine did not finish"
    failed=$((failed + 1))
fi
echo "release: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
