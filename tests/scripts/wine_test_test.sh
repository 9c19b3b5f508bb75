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
cat >"$work/crash-then-pass" <<EOF2
$passed
[ "\$1" = 1 ] && kill -SEGV \$\$
exit 0
EOF2
cat >"$work/hang-then-pass" <<EOF2
$passed
[ "\$1" = 1 ] && sleep 60
exit 0
EOF2
cat >"$work/crash-twice" <<EOF2
$passed
kill -SEGV \$\$
EOF2
cat >"$work/failed-then-crash" <<EOF2
$failed
kill -SEGV \$\$
EOF2
cat >"$work/failed" <<EOF2
$failed
exit 1
EOF2
cat >"$work/nothing-reported-crash" <<EOF2
echo "[ RUN      ] Suite.Test"
kill -SEGV \$\$
EOF2
cat >"$work/passed" <<EOF2
$passed
exit 0
EOF2

failures=0
# case: program, exit status wanted (0 or not), runs wanted, note wanted (yes/no)
while read -r program wanted runs note; do
    rm -f "$work/runs"
    status=0
    output=$(WORK=$work QUILLORA_WINE_TEST_RUNNER="$work/runner" QUILLORA_WINE_TEST_GRACE=1 \
        /usr/bin/python3 "$root/scripts/wine-test" "$program") || status=$?
    got_runs=$(cat "$work/runs")
    got_note=no
    grep -q "running it once more" <<<"$output" && got_note=yes
    if { [ "$wanted" = 0 ] && [ $status -ne 0 ]; } || { [ "$wanted" != 0 ] && [ $status -eq 0 ]; } ||
        [ "$got_runs" != "$runs" ] || [ "$got_note" != "$note" ]; then
        echo "FAIL $program: status $status (wanted $wanted), runs $got_runs (wanted $runs), note $got_note (wanted $note)"
        failures=$((failures + 1))
    else
        echo "ok   $program"
    fi
done <<'CASES'
passed 0 1 no
crash-then-pass 0 2 yes
hang-then-pass 0 2 yes
crash-twice 1 2 yes
failed-then-crash 1 1 no
failed 1 1 no
nothing-reported-crash 1 1 no
CASES
[ $failures -eq 0 ]
