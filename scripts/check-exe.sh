#!/usr/bin/env bash
# check-exe.sh EXE [MAP]: the program must be a 32-bit GUI program that imports system
# DLLs only (from the system folder, whatever lies beside it) and stays small; its link
# map (MAP, or by default EXE's name with .map beside it, as the build leaves it) must
# name none of the standard library's objects that the program's own raising functions
# (app/LibraryErrors.cpp) keep out.
set -euo pipefail
exe=$1
map=${2:-${exe%.exe}.map}
dump=$(i686-w64-mingw32-objdump -p "$exe")
grep -q 'file format pei-i386' <<<"$dump" || { echo "$exe: not a 32-bit Windows program"; exit 1; }
grep -qE 'Subsystem\s+00000002' <<<"$dump" || { echo "$exe: not a GUI-subsystem program"; exit 1; }
# Only DLLs on the system's known-DLL list, which Windows takes from the system folder
# whatever lies beside the program, and comctl32, which the manifest binds to the
# system's side-by-side assembly. Anything else is loaded at run time by full path.
allowed='^(kernel32|user32|gdi32|advapi32|shell32|comctl32|comdlg32|ole32|oleaut32|msvcrt)\.dll$'
bad=$(awk '/DLL Name/{print tolower($3)}' <<<"$dump" | grep -vE "$allowed" || true)
[ -z "$bad" ] || { echo "$exe imports DLLs that may be loaded from beside it: $bad"; exit 1; }
# The library's raising functions and what their texts bring: the old reference-counted
# string and its kin, about 85 KB.
[ -f "$map" ] || { echo "$exe: no link map $map"; exit 1; }
kept_out='libstdc\+\+\.a\((functexcept|cow-stdexcept|cow-string-inst|stdexcept|snprintf_lite|sso_string|string-inst|random)\.o\)'
linked=$(grep -oE "$kept_out" "$map" | sort -u || true)
[ -z "$linked" ] || { echo "$exe links the standard library's own raising functions: $(echo $linked)"; exit 1; }
size=$(stat -c %s "$exe")
echo "$exe: $size bytes; imports: $(awk '/DLL Name/{printf "%s ", tolower($3)}' <<<"$dump")"
[ "$size" -le $((400 * 1024)) ] || { echo "$exe is larger than 400 KB"; exit 1; }
