#!/usr/bin/env bash
# toolchain-lock.sh: writes scripts/toolchain.lock from a release build of the commit
# checked out, traced with strace: every Debian package whose files the build executes
# or reads (outside /etc, the machine's own settings), at the version installed. Run it
# after installing Debian 12's own current versions (never a backport: it refuses one),
# then commit the lock. Needs strace (apt-get install strace).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v strace >/dev/null || { echo "toolchain-lock.sh: needs strace (apt-get install strace)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
strace -f -qq -e trace=execve,open,openat,openat2 -e status=successful -o "$tmp/trace" \
    bash "$root/scripts/release.sh" --any-toolchain "$tmp/release" >"$tmp/log" 2>&1 || {
    tail -n 20 "$tmp/log" >&2
    echo "toolchain-lock.sh: the release build failed" >&2
    exit 1
}
/usr/bin/python3 -I -S "$root/scripts/release_parts.py" lock-write "$tmp/trace" "$root/scripts/toolchain.lock"
echo "Wrote $root/scripts/toolchain.lock ($(grep -vc '^#' "$root/scripts/toolchain.lock") packages)."
