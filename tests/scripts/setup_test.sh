#!/usr/bin/env bash
# Tests of scripts/setup.sh with stand-ins for dpkg-query, apt-get, apt-cache and dpkg
# (tests/scripts/stand-ins): a machine whose packages are all there, some of them newer
# than the lock, a package missing, and a release set-up whose locked packages are
# missing, one of them at a version the archive no longer serves. No real package is
# looked at or changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
lock="$root/scripts/toolchain.lock"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export STAND_IN="$work/state"

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok    $1"; else echo "FAIL  $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}
locked() { sed 's/#.*//' "$lock" | awk -v n="$1" 'NF == 2 && $1 == n { print $2 }'; }

# The machine: every locked package at its locked version, and a C library, OpenSSL and
# curl newer than any lock (a security update since), which shape no byte of a release.
newer=$'libc6:amd64 2.36-9+deb12u99\nlibc-bin 2.36-9+deb12u99\nlibssl3:amd64 3.0.99-1~deb12u1\nlibcurl4:amd64 7.88.1-10+deb12u99'
machine() {
    rm -rf "$STAND_IN" && mkdir -p "$STAND_IN"
    { sed 's/#.*//' "$lock" | awk 'NF == 2 { print $1, $2 }' | grep -vE '^(libc6:amd64|libc-bin|libssl3:amd64|libcurl4:amd64) '
      echo "$newer"; } >"$STAND_IN/installed"
    : >"$STAND_IN/missing" >"$STAND_IN/apt.log"
    # The archive serves what the machine has, and a few more.
    cp "$STAND_IN/installed" "$STAND_IN/archive"
    echo "xvfb 2:21.1.7-3+deb12u11" >>"$STAND_IN/archive"
    cp "$STAND_IN/installed" "$STAND_IN/before"
}
setup() { # setup ARGS...: status; output in $work/out
    local status=0
    PATH="$root/tests/scripts/stand-ins:$PATH" bash "$root/scripts/setup.sh" "$@" >"$work/out" 2>&1 || status=$?
    echo "$status"
}
# The packages whose version the set-up changed or installed: "package old -> new".
changes() {
    join -a 2 -e none -o 0,1.2,2.2 <(sort "$STAND_IN/before") <(sort "$STAND_IN/installed") |
        awk '$2 != $3 { print $1, $2, "->", $3 }'
}
installs() { grep '^install' "$STAND_IN/apt.log" | tr ' ' '\n' | grep -v '^-' | grep -v '^install$' | sort | tr '\n' ' '; }

zipv=$(locked zip) wixlv=$(locked wixl)
[ -n "$zipv" ] && [ -n "$wixlv" ] || { echo "FAIL  the lock names zip and wixl"; exit 1; }

# Name | arguments | missing | archive lines added | status | packages installed | changes | message.
cases=(
    "newer unlocked libraries, run and test set-up||||0|||"
    "newer unlocked libraries, release set-up|--release|||0|||"
    "a package missing|-|xvfb||0|xvfb |xvfb none -> 2:21.1.7-3+deb12u11|Installing: xvfb"
    "release: locked packages missing|--release|zip wixl|wixl 0.101+repack-9;zip 3.0-99|0|wixl zip=$zipv |wixl none -> 0.101+repack-9;zip none -> $zipv|no longer serves wixl $wixlv"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name args missing archive want_status want_installs want_changes message <<<"$c"
    machine
    for p in $missing; do
        echo "$p" >>"$STAND_IN/missing"
        grep -v "^$p[: ]" "$STAND_IN/installed" >"$STAND_IN/x" || true
        mv "$STAND_IN/x" "$STAND_IN/installed"
        cp "$STAND_IN/installed" "$STAND_IN/before"
    done
    # The archive's candidate is its last line: a newer zip beside the locked one, and a
    # wixl whose locked version it no longer serves.
    [ "$name" != "release: locked packages missing" ] || sed -i '/^wixl /d' "$STAND_IN/archive"
    IFS=';' read -r -a lines <<<"$archive"
    [ ${#lines[@]} -eq 0 ] || printf '%s\n' "${lines[@]}" >>"$STAND_IN/archive"
    a=(); [ "$args" = - ] || [ -z "$args" ] || a=("$args")
    check "$name: exit status" "$want_status" "$(setup "${a[@]}")"
    check "$name: packages asked for" "$want_installs" "$(installs)"
    check "$name: versions changed" "$want_changes" "$(changes | tr '\n' ';' | sed 's/;$//')"
    check "$name: no downgrade allowed" "" "$(grep -- '--allow-downgrades' "$STAND_IN/apt.log" || true)"
    [ -z "$message" ] || check "$name: it says '$message'" yes "$(grep -qF -- "$message" "$work/out" && echo yes || echo no)"
done

[ "$failures" -eq 0 ]
