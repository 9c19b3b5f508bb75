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
# buttons) as on Windows, and the fonts of the languages that Tahoma lacks.
quillora_prefix() {
    [ -f "$WINEPREFIX/.quillora-ready-4" ] && return 0
    echo "Creating the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    "$QUILLORA_WINE" wineboot -i >/dev/null 2>&1
    "$QUILLORA_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
    "$QUILLORA_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf /usr/share/wine/fonts/marlett.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
    quillora_language_fonts
    wineserver -w
    touch "$WINEPREFIX/.quillora-ready-4"
}

# The prefix stands in for a Windows of each language: Debian's free fonts under the face
# names that Windows' own dialogs use (the program names only those), and a Tahoma with
# the Greek, Hebrew, Thai and Vietnamese letters (and Latvian's l with cedilla) that
# Windows' Tahoma has and Wine's lacks. Wine finds
# a substitute's font by its name in the process's language, so each Chinese face names
# WenQuanYi as its own locale calls it.
quillora_language_fonts() {
    local subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    local face font
    while IFS='=' read -r face font; do
        # Wine reads the non-ASCII names from the command line in the locale's character set.
        LC_ALL=C.UTF-8 "$QUILLORA_WINE" reg add "$subst" /v "$face" /d "$font" /f >/dev/null
    done <<'FACES'
Yu Gothic UI=WenQuanYi Micro Hei
Malgun Gothic=WenQuanYi Micro Hei
Microsoft YaHei UI=文泉驿微米黑
Microsoft JhengHei UI=文泉驛微米黑
Nirmala UI=Lohit Devanagari
FACES
    /usr/bin/python3 "$QUILLORA_SCRIPTS/test-tahoma.py" "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf"
}

# True when this machine runs 32-bit Wine (its kernel executes 32-bit programs), unless
# QUILLORA_NO_WINE32=1 makes it act as one that cannot.
quillora_wine32_works() {
    [ "${QUILLORA_NO_WINE32:-}" != 1 ] && /usr/lib/wine/wine --version >/dev/null 2>&1
}
