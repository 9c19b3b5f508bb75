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

# The slow drive of the tests, as a file server that answers slowly or not at all: S:
# shows the folder slowdrive/folder of the build tree through scripts/slowfs.py, where
# every look-up of a path under S:\slow waits QUILLORA_SLOW_DELAY seconds (1 unless
# given), one under S:\stalled 20 s, and one under S:\fast answers at once; T: is the
# same folder, reached directly, where the tests make their files. Needs /dev/fuse and python3-fusepy (root).
quillora_slow_drive() {
    local drive="$QUILLORA_BUILD/slowdrive"
    mkdir -p "$drive/folder/slow" "$drive/folder/fast" "$drive/folder/stalled" "$drive/mount"
    quillora_slow_drive_off
    /usr/bin/python3 "$QUILLORA_SCRIPTS/slowfs.py" "$drive/folder" "$drive/mount" \
        "${QUILLORA_SLOW_DELAY:-1}" 2>"$drive/log" &
    echo $! >"$drive/pid"
    local tries
    for tries in $(seq 100); do
        mountpoint -q "$drive/mount" && break
        sleep 0.1
    done
    if ! mountpoint -q "$drive/mount"; then
        echo "The slow drive S: could not be mounted (see $drive/log); its tests will fail." >&2
        return 0
    fi
    ln -sfn "$drive/mount" "$WINEPREFIX/dosdevices/s:"
    ln -sfn "$drive/folder" "$WINEPREFIX/dosdevices/t:"
}

quillora_slow_drive_off() {
    local drive="$QUILLORA_BUILD/slowdrive"
    if mountpoint -q "$drive/mount" 2>/dev/null; then
        fusermount -u -z "$drive/mount" 2>/dev/null || umount -l "$drive/mount" 2>/dev/null || true
    fi
    if [ -f "$drive/pid" ]; then
        kill "$(cat "$drive/pid")" 2>/dev/null || true
        rm -f "$drive/pid"
    fi
}
