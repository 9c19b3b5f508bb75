#!/usr/bin/env bash
# clean_debian12.sh [FOLDER]: the check to run before a release. Makes a clean Debian 12
# root with debootstrap in FOLDER (build/clean-debian12 by default; removed first), with
# this machine's Debian sources (bookworm, its updates and security suites, as a stock
# Debian 12 has them, every package at its newest version), puts a clone of the commit
# checked out in it, runs the set-up (scripts/setup.sh --release) and scripts/release.sh
# there, and checks that release on this machine with scripts/verify-release.sh, as the
# user nobody: MATCH, or a DIFFERENT that the locked packages it names explain. Says how
# long each step took. Needs root, debootstrap (installed when missing) and Debian's
# package archive; about 1.5 GB of disk.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "clean_debian12.sh: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root (debootstrap and chroot)"
target=$(realpath -m "${1:-$root/build/clean-debian12}")
out="$target.out"
cd "$root"
[ -z "$(git status --porcelain --untracked-files=normal)" ] ||
    fail "the working tree has changes that are not committed; the check is of a commit"
commit=$(git rev-parse HEAD)
command -v debootstrap >/dev/null ||
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null; }
sources=$(ls /etc/apt/sources.list.d/debian.sources 2>/dev/null || echo /etc/apt/sources.list)
[ -s "$sources" ] || fail "no Debian sources on this machine ($sources)"

step_start=$SECONDS
step() { echo "  $1: $((SECONDS - step_start)) s"; step_start=$SECONDS; }
mounted=()
# Where nobody checks the release: outside this checkout, which may lie where only root
# can enter.
here=$(mktemp -d /tmp/quillora-clean-debian12.XXXXXX)
chmod 755 "$here"
cleanup() {
    local m
    for m in "${mounted[@]}"; do umount -R -l "$m" 2>/dev/null || true; done
    rm -rf "$here"
}
trap cleanup EXIT
umount -R -l "$target/proc" 2>/dev/null || true
umount -R -l "$target/dev" 2>/dev/null || true
rm -rf "$target" "$out"
mkdir -p "$out"

echo "A clean Debian 12 in $target, building commit $commit:"
debootstrap bookworm "$target" >"$out/debootstrap.log" 2>&1 || { tail -n 20 "$out/debootstrap.log" >&2; fail "debootstrap failed"; }
step "debootstrap"
rm -f "$target/etc/apt/sources.list"
mkdir -p "$target/etc/apt/sources.list.d"
cp "$sources" "$target/etc/apt/sources.list.d/"
cp /etc/resolv.conf "$target/etc/resolv.conf"
# No service that a package installs starts in the root.
printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"
chmod 755 "$target/usr/sbin/policy-rc.d"
mount -t proc proc "$target/proc" && mounted+=("$target/proc")
mount --rbind /dev "$target/dev" && mounted+=("$target/dev")
# The commit, in the clean root and here: clones of their own, whatever the checkout holds.
for d in "$target/src/quillora" "$here/src"; do
    git clone -q --no-local --no-checkout "$root" "$d"
    git -C "$d" checkout -q --detach "$commit"
done
inside() { env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 chroot "$target" "$@"; }
inside bash /src/quillora/scripts/setup.sh --release >"$out/setup.log" 2>&1 || { tail -n 20 "$out/setup.log" >&2; fail "the set-up failed in the clean root"; }
step "set-up (scripts/setup.sh --release)"
inside bash -c 'cd /src/quillora && bash scripts/release.sh /release' >"$out/release-clean.log" 2>&1 ||
    { tail -n 20 "$out/release-clean.log" >&2; fail "release.sh failed in the clean root"; }
step "release.sh in the clean root"
# The check, as an ordinary user in a clone of its own: the clean root's release against
# what this machine builds.
mkdir -p "$here/received" && cp "$target/release"/* "$here/received/"
chown -R nobody: "$here"
status=0
(cd "$here/src" && setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH=/usr/bin:/bin HOME="$here/received" LC_ALL=C.UTF-8 \
    bash scripts/verify-release.sh "$here/received"/*) >"$out/verify.log" 2>&1 || status=$?
step "verify-release.sh on this machine"
echo "SHA256SUMS of the clean Debian 12:"
sed 's/^/  /' "$target/release/SHA256SUMS"
sed 's/^/  /' "$out/verify.log"
exit $status
