#!/usr/bin/env bash
# Tests of the release: scripts/release.sh with and without a certificate (a throw-away
# one made here), the tables of the package it makes, and the package installed,
# started, upgraded and removed under Wine in a throw-away prefix (build/release-test).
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
# (its VS_FIXEDFILEINFO record), the version a release of EXE must carry.
exe_version() {
    local off ms ls
    off=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$1" | head -n 1 | cut -d: -f1)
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
        expect "msiexec /x for the current user succeeds" msiexec /x "$(winpath "$pkg")" /qn ALLUSERS=
        expect "its folders are gone" test ! -e "$user_programs"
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
rm -rf "$work/out" "$work/keys" "$work/wine-results"
mkdir -p "$work/out" "$work/keys"
chmod 700 "$work/keys"
trap 'rm -rf "$work/keys"' EXIT
[ -f "build/$preset/app/quillora.exe" ] || {
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target quillora
}

# The throw-away certificate: a self-signed code-signing certificate whose password
# exists only in a file of the build tree, never on a command line.
keys="$work/keys"
head -c 24 /dev/urandom | base64 >"$keys/password"
head -c 24 /dev/urandom | base64 >"$keys/wrong-password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quillora release test" \
    -addext extendedKeyUsage=codeSigning -keyout "$keys/key.pem" -out "$keys/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" \
    -passout "file:$keys/password" -out "$keys/signer.pfx"
rm "$keys/key.pem"

# release NAME [VAR=VALUE...]: runs the release command into $work/out/NAME with only
# the signing variables given, keeping its output and exit status.
release() {
    local name=$1; shift
    local status=0
    env -u QUILLORA_SIGN_PFX -u QUILLORA_SIGN_PASSWORD_FILE -u QUILLORA_SIGN_TIMESTAMP_URL "$@" \
        timeout 900 bash scripts/release.sh "$work/out/$name" >"$work/out/$name.log" 2>&1 || status=$?
    echo "$status" >"$work/out/$name.status"
}
sign_env=(QUILLORA_SIGN_PFX="$keys/signer.pfx" QUILLORA_SIGN_PASSWORD_FILE="$keys/password")
echo "Building the release: unsigned, then signed with a throw-away certificate"
release unsigned
release signed "${sign_env[@]}"

shipped=build/windows/app/quillora.exe
version=$(exe_version "$shipped")
msi="$work/out/unsigned/Quillora-$version.msi"
zip="$work/out/unsigned/Quillora-$version.zip"
mkdir -p "$work/out/unsigned-zip" "$work/out/signed-zip" "$work/out/signed-msi"
unzip -q -o "$zip" -d "$work/out/unsigned-zip" || true
unzip -q -o "$work/out/signed/Quillora-$version.zip" -d "$work/out/signed-zip" || true
msiextract -C "$work/out/signed-msi" "$work/out/signed/Quillora-$version.msi" >/dev/null 2>&1 || true
release_exe="$work/out/unsigned-zip/quillora.exe"

test_release_command_makes_msi_and_zip() {
    expect_eq "exit status" "$(cat "$work/out/unsigned.status")" 0
    expect "Quillora-$version.msi" test -s "$msi"
    expect "Quillora-$version.zip" test -s "$zip"
    expect "it says the release is unsigned" grep -q '^UNSIGNED' "$work/out/unsigned.log"
    expect "the zip holds the program and the text" \
        diff <(unzip -Z1 "$zip" | sort) <(printf '%s\n' INSTALL.txt quillora.exe)
    expect "the program in the zip passes the program's checks" quiet bash scripts/check-exe.sh "$release_exe"
    expect_eq "its version" "$(exe_version "$release_exe")" "$version"
    local text="$work/out/unsigned-zip/INSTALL.txt" line
    for line in "Quillora $version" 'msiexec /i Quillora-'"$version"'.msi /qn' \
        '[HKEY_CURRENT_USER\Software\Corvenna\Quillora]' '"AccessPath"=' 'reg import quillora.reg' \
        'reg delete HKCU\Software\Corvenna\Quillora /f'; do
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
    # Component, folder, attributes (0: 32-bit), condition, key path.
    expect_eq "components" "$comps" "$(printf '%s\n' \
        $'MachineCorvenna\tCorvennaFolder\t0\tALLUSERS\t' \
        $'MachineExe\tINSTALLDIR\t0\tALLUSERS\tMachineExe' \
        $'UserCorvenna\tUserCorvennaFolder\t0\tNOT ALLUSERS\t' \
        $'UserExe\tUSERINSTALLDIR\t0\tNOT ALLUSERS\tUserExe' \
        $'UserPrograms\tUserProgramsFolder\t0\tNOT ALLUSERS\t' | sort)"
    files=$(rows "$msi" File | cut -f1-4 | sort)
    local size
    size=$(stat -c %s "$release_exe")
    expect_eq "files" "$files" "$(printf '%s\t%s\tquillora.exe\t%s\n' MachineExe MachineExe "$size" \
        UserExe UserExe "$size")"
    expect_eq "folders" "$(rows "$msi" Directory | cut -f1-3 | sort)" "$(printf '%s\n' \
        $'CorvennaFolder\tProgramFilesFolder\tCorvenna' $'INSTALLDIR\tCorvennaFolder\tQuillora' \
        $'LocalAppDataFolder\tTARGETDIR\t.' $'ProgramFilesFolder\tTARGETDIR\t.' \
        $'ProgramMenuFolder\tTARGETDIR\t.' $'TARGETDIR\t\tSourceDir' \
        $'USERINSTALLDIR\tUserCorvennaFolder\tQuillora' \
        $'UserCorvennaFolder\tUserProgramsFolder\tCorvenna' \
        $'UserProgramsFolder\tLocalAppDataFolder\tPrograms' | sort)"
    expect_eq "folders removed when empty on uninstall" "$(rows "$msi" RemoveFile | cut -f2-5 | sort)" \
        "$(printf '%s\n' $'MachineCorvenna\t\tCorvennaFolder\t2' $'MachineExe\t\tINSTALLDIR\t2' \
            $'UserCorvenna\t\tUserCorvennaFolder\t2' $'UserExe\t\tUSERINSTALLDIR\t2' \
            $'UserPrograms\t\tUserProgramsFolder\t2' | sort)"
    expect_eq "Start-menu shortcuts" "$(rows "$msi" Shortcut | cut -f2-5,9,12 | sort)" "$(printf '%s\n' \
        $'ProgramMenuFolder\tQuillora\tMachineExe\t[#MachineExe]\tquillora.ico\tINSTALLDIR' \
        $'ProgramMenuFolder\tQuillora\tUserExe\t[#UserExe]\tquillora.ico\tUSERINSTALLDIR' | sort)"
    local extracted="$work/out/unsigned-msi"
    rm -rf "$extracted" && mkdir -p "$extracted"
    msiextract -C "$extracted" "$msi" >/dev/null
    expect_eq "what the package unpacks" "$(cd "$extracted" && find . -type f | sed 's|.*/||' | sort -u)" quillora.exe
    local f
    while IFS= read -r f; do
        expect "$f is the released program" cmp -s "$f" "$release_exe"
    done < <(find "$extracted" -type f)
}

test_package_has_no_custom_action_and_no_registry() {
    local table
    for table in CustomAction Binary Registry RemoveRegistry; do
        expect_eq "$table rows" "$(rows "$msi" "$table")" ""
    done
    # Spelled out for the settings: nothing under HKEY_CURRENT_USER (root 1, or -1 that
    # is HKEY_CURRENT_USER in a per-user installation), nothing on the settings key.
    expect_eq "Registry rows under HKEY_CURRENT_USER" "$(rows "$msi" Registry | awk -F'\t' '$2 == 1 || $2 == -1')" ""
    expect_eq "Registry rows on the settings key" "$(rows "$msi" Registry | grep -i 'Corvenna' || true)" ""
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
        quiet bash scripts/check-exe.sh "$work/out/signed-zip/quillora.exe"
    for f in "$msi" "$release_exe"; do
        expect "${f#"$work/"} of the unsigned release carries no signature" \
            bash -c '! osslsigncode verify -CAfile "$1" -in "$2" >/dev/null 2>&1' _ "$cert" "$f"
    done
    expect "the password is in no output" bash -c '! grep -rqF -f "$1" "$2"' _ "$keys/password" "$work/out"
}

test_failed_signing_leaves_no_release() {
    # Name | variables | what the message says.
    local cases=(
        "wrong-password|QUILLORA_SIGN_PASSWORD_FILE=$keys/wrong-password|does not open $keys/signer.pfx (wrong password"
        "no-password-file|QUILLORA_SIGN_PASSWORD_FILE=$keys/missing|cannot read the password file"
        "no-timestamp|QUILLORA_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/|no timestamp from http://127.0.0.1:9/"
        "timestamp-without-certificate|-|there is no certificate to sign with"
    )
    local c name vars message out
    for c in "${cases[@]}"; do
        IFS='|' read -r name vars message <<<"$c"
        out="$work/out/$name"
        mkdir -p "$out"
        # An older build of this version, which a failed release must not leave behind.
        echo old >"$out/Quillora-$version.msi"
        if [ "$name" = timestamp-without-certificate ]; then
            release "$name" QUILLORA_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/
        else
            release "$name" "${sign_env[@]}" "$vars"
        fi
        expect "$name: the release fails" test "$(cat "$out.status")" -ne 0
        expect "$name: it says why" grep -qF "$message" "$out.log"
        expect_eq "$name: files left" "$(ls -A "$out")" ""
        expect "$name: no password in the output" \
            bash -c '! grep -qF -f "$1" "$3" && ! grep -qF -f "$2" "$3"' _ \
            "$keys/password" "$keys/wrong-password" "$out.log"
    done
    expect "the shipped program in the build tree stays unsigned" \
        bash -c '! osslsigncode verify -CAfile "$1" -in "$2" >/dev/null 2>&1' _ "$keys/cert.pem" "$shipped"
}

echo "Release tests ($version):"
run_test test_release_command_makes_msi_and_zip
run_test test_package_properties
run_test test_package_upgrades_older_versions_only
run_test test_package_installs_the_exe_only
run_test test_package_has_no_custom_action_and_no_registry
run_test test_signed_release
run_test test_failed_signing_leaves_no_release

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
    bash scripts/msi.sh "$work/package.exe" "$version" x64 "$package"
    cp "$work/package.exe" "$work/signed/quillora.exe"
    env QUILLORA_SIGN_PFX="$keys/signer.pfx" QUILLORA_SIGN_PASSWORD_FILE="$keys/password" \
        bash scripts/sign.sh "$work/signed/quillora.exe"
    test_64_bit_package() {
        expect "a 64-bit package" grep -q '^Template: x64;1033$' < <(msiinfo suminfo "$package")
        expect_eq "component attributes (256: 64-bit)" "$(rows "$package" Component | cut -f4 | sort -u)" 256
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
bash scripts/msi.sh "$work/newer.exe" "$newer_version" "$arch" "$work/out/Quillora-$newer_version-$arch.msi"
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
