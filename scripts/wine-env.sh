# Wine settings for one build tree; source it with the build folder as $1.
# Every Wine command of a session must run under the same X display.
QUILLORA_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
QUILLORA_BUILD=$(cd "$1" && pwd)
QUILLORA_WINE="$QUILLORA_SCRIPTS/wine"
export WINEPREFIX="$QUILLORA_BUILD/wineprefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Creates the throwaway prefix once per build tree: 64-bit, as most users have; no
# window-manager delays; no crash dialog; Tahoma (and Marlett for the title-bar
# buttons) as on Windows.
quillora_prefix() {
    [ -f "$WINEPREFIX/.quillora-ready" ] && return 0
    echo "Creating the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    "$QUILLORA_WINE" wineboot -i >/dev/null 2>&1
    "$QUILLORA_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
    "$QUILLORA_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf /usr/share/wine/fonts/marlett.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    touch "$WINEPREFIX/.quillora-ready"
}

# True when this machine runs 32-bit Wine (its kernel executes 32-bit programs), unless
# QUILLORA_NO_WINE32=1 makes it act as one that cannot.
quillora_wine32_works() {
    [ "${QUILLORA_NO_WINE32:-}" != 1 ] && /usr/lib/wine/wine --version >/dev/null 2>&1
}
