#!/usr/bin/env bash
# check-exe.sh EXE: the program must be a 32-bit GUI program that imports system DLLs
# only (from the system folder, whatever lies beside it) and stays small.
set -euo pipefail
exe=$1
dump=$(i686-w64-mingw32-objdump -p "$exe")
grep -q 'file format pei-i386' <<<"$dump" || { echo "$exe: not a 32-bit Windows program"; exit 1; }
grep -qE 'Subsystem\s+00000002' <<<"$dump" || { echo "$exe: not a GUI-subsystem program"; exit 1; }
# Only DLLs on the system's known-DLL list, which Windows takes from the system folder
# whatever lies beside the program, and comctl32, which the manifest binds to the
# system's side-by-side assembly. Anything else is loaded at run time by full path.
allowed='^(kernel32|user32|gdi32|advapi32|shell32|comctl32|comdlg32|ole32|oleaut32|msvcrt)\.dll$'
bad=$(awk '/DLL Name/{print tolower($3)}' <<<"$dump" | grep -vE "$allowed" || true)
[ -z "$bad" ] || { echo "$exe imports DLLs that may be loaded from beside it: $bad"; exit 1; }
size=$(stat -c %s "$exe")
echo "$exe: $size bytes; imports: $(awk '/DLL Name/{printf "%s ", tolower($3)}' <<<"$dump")"
[ "$size" -le $((400 * 1024)) ] || { echo "$exe is larger than 400 KB"; exit 1; }
