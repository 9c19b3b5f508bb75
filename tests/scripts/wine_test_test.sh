#!/usr/bin/env bash
# Tests of scripts/wine-test with a stand-in for Wine that acts out each way a test
# program's run can end: which runs are made again, and which result stands.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in: runs the script of its first argument's name; each run counts itself.
cat >"$work/runner" <<'RUNNER'
#!/usr/bin/env bash
count=$(( $(cat "$WORK/runs" 2>/dev/null || echo 0) + 1 ))
echo $count >"$WORK/runs"
source "$WORK/$1" "$count"
RUNNER
chmod +x "$work/runner"
passed='echo "[==========] 2 tests ran."; echo "[  PASSED  ] 2 tests."'
failed='echo "[  PASSED  ] 1 test."; echo "[  FAILED  ] 1 test, listed below:"'
# What a test program prints once its own exit has finished (tests/support/ExitMarker.cpp).
exited="echo \"quillora-test-exit: the test program's own exit has finished\""
# Wine's exit fails after the program's own exit finished: these may run again.
cat >"$work/wine-crash-then-pass" <<EOF2
$passed
$exited
[ "\$1" = 1 ] && kill -SEGV \$\$
exit 0
EOF2
cat >"$work/wine-hang-then-pass" <<EOF2
$passed
$exited
[ "\$1" = 1 ] && sleep 60
exit 0
EOF2
cat >"$work/wine-crash-twice" <<EOF2
$passed
$exited
kill -SEGV \$\$
EOF2
# The second run's own exit crashes.
cat >"$work/wine-crash-then-own-crash" <<EOF2
$passed
[ "\$1" = 1 ] && { $exited; kill -SEGV \$\$; }
kill -SEGV \$\$
EOF2
# The program's own exit crashes, hangs or ends without the marker: never run again,
# even where a second run would pass.
cat >"$work/own-crash-then-pass" <<EOF2
$passed
[ "\$1" = 1 ] && kill -SEGV \$\$
$exited
exit 0
EOF2
cat >"$work/own-hang-then-pass" <<EOF2
$passed
[ "\$1" = 1 ] && sleep 60
$exited
exit 0
EOF2
cat >"$work/own-exit-without-marker" <<EOF2
$passed
exit 0
EOF2
cat >"$work/failed-then-crash" <<EOF2
$failed
$exited
kill -SEGV \$\$
EOF2
cat >"$work/failed" <<EOF2
$failed
$exited
exit 1
EOF2
cat >"$work/nothing-reported-crash" <<EOF2
echo "[ RUN      ] Suite.Test"
$exited
kill -SEGV \$\$
EOF2
cat >"$work/passed" <<EOF2
$passed
$exited
exit 0
EOF2
# ctest's discovery of the tests (--gtest_list_tests) reports no result.
cat >"$work/test-list" <<EOF2
echo "Suite."
echo "  Test"
exit 0
EOF2

failures=0
# case: program, exit status wanted (0 or not), runs wanted, note wanted: again (run once
# more), own (the program's own exit failed) or no
while read -r program wanted runs note; do
    rm -f "$work/runs"
    status=0
    output=$(WORK=$work QUILLORA_WINE_TEST_RUNNER="$work/runner" QUILLORA_WINE_TEST_GRACE=1 \
        /usr/bin/python3 "$root/scripts/wine-test" "$program") || status=$?
    got_runs=$(cat "$work/runs")
    got_note=no
    grep -q "running it once more" <<<"$output" && got_note=again
    grep -q "but not that its own exit finished\|before its own exit finished" <<<"$output" &&
        got_note=own
    if { [ "$wanted" = 0 ] && [ $status -ne 0 ]; } || { [ "$wanted" != 0 ] && [ $status -eq 0 ]; } ||
        [ "$got_runs" != "$runs" ] || [ "$got_note" != "$note" ]; then
        echo "FAIL $program: status $status (wanted $wanted), runs $got_runs (wanted $runs), note $got_note (wanted $note)"
        failures=$((failures + 1))
    else
        echo "ok   $program"
    fi
done <<'CASES'
passed 0 1 no
wine-crash-then-pass 0 2 again
wine-hang-then-pass 0 2 again
wine-crash-twice 1 2 again
wine-crash-then-own-crash 1 2 own
own-crash-then-pass 1 1 own
own-hang-then-pass 1 1 own
own-exit-without-marker 1 1 own
failed-then-crash 1 1 no
failed 1 1 no
nothing-reported-crash 1 1 no
test-list 0 1 no
CASES
[ $failures -eq 0 ]
