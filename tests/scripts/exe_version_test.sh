#!/usr/bin/env bash
# Tests of 'release_parts.py exe-version', which gives the release its version and the
# package its file version: it reads the program's version resource, not the first
# bytes that look like the record's signature (the program's code holds them too).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_exe OUT WITH_RESOURCE: a stand-in image whose code compares a value with the
# signature 0xFEEF04BD (cmp ecx, imm32, then other words), followed, when WITH_RESOURCE
# is 1, by a version resource of file version 1.7.0.510, language 0x0409.
make_exe() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
out, with_resource = sys.argv[1], sys.argv[2] == "1"
code = b"\x90" * 14 + b"\x81\xf9\xbd\x04\xef\xfe" + struct.pack("<IIII", 0, 0x303affff, 0, 7)
data = code + b"\0" * (-len(code) % 16)
if with_resource:
    fixed = struct.pack("<13I", 0xFEEF04BD, 0x10000, (1 << 16) | 7, 510, (1 << 16) | 7, 510,
                        0x3F, 0, 4, 1, 0, 0, 0)
    var = struct.pack("<HHH", 6 + 24 + 2 + 4, 4, 0) + "Translation\0".encode("utf-16-le") \
        + b"\0\0" + struct.pack("<HH", 0x0409, 1200)
    varinfo = struct.pack("<HHH", 6 + 24 + 2 + len(var), 0, 1) + "VarFileInfo\0".encode("utf-16-le") \
        + b"\0\0" + var
    head = struct.pack("<HHH", 0, len(fixed), 0) + "VS_VERSION_INFO\0".encode("utf-16-le") + b"\0\0"
    block = head + fixed + varinfo
    block = struct.pack("<H", len(block)) + block[2:]
    data += block
open(out, "wb").write(data)
PY
}

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok    $1"; else echo "FAIL  $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

make_exe "$work/with.exe" 1
check "the version resource's version and language, not the code's bytes" "1.7.0.510 1033" \
    "$(/usr/bin/python3 -I -S "$root/scripts/release_parts.py" exe-version "$work/with.exe" 2>&1)"

make_exe "$work/without.exe" 0
status=0
said=$(/usr/bin/python3 -I -S "$root/scripts/release_parts.py" exe-version "$work/without.exe" 2>&1) || status=$?
check "a program without a version resource is refused" 1 "$status"
check "and it says so" "release_parts.py: $work/without.exe has no version resource" "$said"

[ "$failures" -eq 0 ]
