#!/usr/bin/env bash
# toolchain-lock.sh: writes scripts/toolchain.lock and scripts/toolchain.recorded from a
# release build of the commit checked out, traced with strace. A package is locked when a
# file of it is run or read by a process whose written files reach the package or the
# zip (following files from process to process, and renames); each line says which file
# and how. The other packages whose files the build runs or reads (outside /etc, the
# machine's own settings) are recorded by name: the parts list gives their versions. Run
# it after installing Debian 12's own current versions (never a backport: it refuses
# one), then commit both files. Needs strace (apt-get install strace).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v strace >/dev/null || { echo "toolchain-lock.sh: needs strace (apt-get install strace)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
strace -f -y -qq -e trace=execve,open,openat,openat2,rename,renameat,renameat2,clone,clone3,fork,vfork \
    -e status=successful -o "$tmp/trace" \
    bash "$root/scripts/release.sh" --any-toolchain "$tmp/release" >"$tmp/log" 2>&1 || {
    tail -n 20 "$tmp/log" >&2
    echo "toolchain-lock.sh: the release build failed" >&2
    exit 1
}
/usr/bin/python3 -I -S "$root/scripts/release_parts.py" lock-write "$tmp/trace" "$tmp/release" \
    "$root/scripts/toolchain.lock" "$root/scripts/toolchain.recorded"
echo "Wrote $root/scripts/toolchain.lock ($(grep -vc '^#' "$root/scripts/toolchain.lock") packages) and" \
    "$root/scripts/toolchain.recorded ($(grep -vc '^#' "$root/scripts/toolchain.recorded") packages)."
