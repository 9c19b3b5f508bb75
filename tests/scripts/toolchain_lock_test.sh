#!/usr/bin/env bash
# Tests of how toolchain-lock.sh decides which packages shape the release's bytes
# (release_parts.py's classify): on a small strace log of a make-believe build, the
# packages whose files reach the zip are locked, the rest recorded. Covered: a shell's
# redirection that the program it then runs writes through, a rename into the output, a
# call that strace split in two, a process id used again by a process that writes
# nothing, the C library, and a library judged to take no part in the bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/trace" <<'LOG'
100   execve("/usr/bin/bash", ["bash", "build.sh"], 0x7ffd /* 4 vars */) = 0
100   openat(AT_FDCWD</w>, "/usr/lib/libc.so.6", O_RDONLY|O_CLOEXEC) = 3</usr/lib/libc.so.6>
100   clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|SIGCHLD, child_tidptr=0x7f) = 101
101   openat(AT_FDCWD</w>, "/out/stage/INSTALL.txt", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 3</out/stage/INSTALL.txt>
101   execve("/usr/bin/sed", ["sed", "s/a/b/", "INSTALL.in"], 0x55 /* 4 vars */) = 0
101   openat(AT_FDCWD</w>, "/usr/lib/libselinux.so.1", O_RDONLY|O_CLOEXEC) = 3</usr/lib/libselinux.so.1>
101   openat(AT_FDCWD</w>, "/usr/lib/libc.so.6", O_RDONLY|O_CLOEXEC) = 3</usr/lib/libc.so.6>
101   openat(AT_FDCWD</w>, "INSTALL.in", O_RDONLY) = 3</w/INSTALL.in>
100   clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|SIGCHLD, child_tidptr=0x7f) = 102
102   execve("/usr/bin/zip", ["zip", "Q.zip", "INSTALL.txt"], 0x55 /* 4 vars */) = 0
102   openat(AT_FDCWD</out/stage>, "INSTALL.txt", O_RDONLY <unfinished ...>
100   clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|SIGCHLD, child_tidptr=0x7f) = 103
102   <... openat resumed>) = 3</out/stage/INSTALL.txt>
102   openat(AT_FDCWD</out/stage>, "ziAAAA", O_RDWR|O_CREAT|O_EXCL, 0600) = 4</out/stage/ziAAAA>
102   renameat2(AT_FDCWD</out/stage>, "ziAAAA", AT_FDCWD</out>, "Q.zip", RENAME_NOREPLACE) = 0
103   execve("/usr/bin/git", ["git", "log"], 0x55 /* 4 vars */) = 0
103   openat(AT_FDCWD</w>, "/usr/lib/libcurl.so.4", O_RDONLY|O_CLOEXEC) = 3</usr/lib/libcurl.so.4>
103   openat(AT_FDCWD</w>, "/w/gitlog", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 3</w/gitlog>
100   clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|SIGCHLD, child_tidptr=0x7f) = 101
101   execve("/usr/bin/grep", ["grep", "x", "INSTALL.in"], 0x55 /* 4 vars */) = 0
101   openat(AT_FDCWD</w>, "INSTALL.in", O_RDONLY) = 3</w/INSTALL.in>
LOG

result=$(/usr/bin/python3 -I -S - "$root/scripts" "$work/trace" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import release_parts
owner = {"/usr/bin/bash": "bash", "/usr/bin/sed": "sed", "/usr/bin/zip": "zip", "/usr/bin/git": "git",
         "/usr/bin/grep": "grep", "/usr/lib/libc.so.6": "libc6:amd64",
         "/usr/lib/libselinux.so.1": "libselinux1:amd64", "/usr/lib/libcurl.so.4": "libcurl4:amd64"}
shapes, recorded = release_parts.classify(sys.argv[2], ["/out/Q.zip"], owner)
for p in sorted(shapes):
    print("locked", p, shapes[p], sep="\t")
for p in sorted(recorded):
    print("recorded", p, recorded[p], sep="\t")
PY
)

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok    $1"; else echo "FAIL  $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}
check "locked: the programs whose written files reach the zip" "sed zip" \
    "$(awk -F'\t' '$1 == "locked" { printf "%s%s", sep, $2; sep = " " }' <<<"$result")"
check "recorded: the rest of what the build read" "bash git grep libc6:amd64 libcurl4:amd64 libselinux1:amd64" \
    "$(awk -F'\t' '$1 == "recorded" { printf "%s%s", sep, $2; sep = " " }' <<<"$result")"
# Reason | package: what its line says.
cases=(
    "sed|/usr/bin/sed, read by sed, which wrote INSTALL.txt; reaches Q.zip"
    "zip|/usr/bin/zip, read by zip, which wrote ziAAAA; reaches Q.zip"
    "libselinux1:amd64|/usr/lib/libselinux.so.1, loaded by sed: sets a copied file's access rights"
    "libc6:amd64|the C library and the dynamic loader"
    "grep|/usr/bin/grep, read by grep; nothing it writes reaches the release"
)
for c in "${cases[@]}"; do
    p=${c%%|*} want=${c#*|}
    got=$(awk -F'\t' -v p="$p" '$2 == p { print $3 }' <<<"$result")
    check "$p: says how" yes "$([[ $got == "$want"* ]] && echo yes || echo "no: $got")"
done

[ "$failures" -eq 0 ]
