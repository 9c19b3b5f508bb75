#!/usr/bin/env bash
# exit_marker_test.sh EXIT_MARKER_CHECK.exe: under Wine, the exit marker of a real test
# program (tests/support/ExitMarker.cpp) comes after the program's static objects are
# destroyed and only when no thread of its own is left, and scripts/wine-test fails a
# program whose own exit failed, while it runs once more one that hung only after it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
marker="quillora-test-exit: the test program's own exit has finished"

failures=0
fail() {
    echo "FAIL ${case:-plain}: $*"
    failures=$((failures + 1))
}
# Line number of the first line holding $1 in the output, or 0.
line_of() { grep -nF -- "$1" <<<"$output" | head -1 | cut -d: -f1 || true; }

# case, exit status wanted (0 or not), runs wanted
while read -r case wanted runs; do
    [ "$case" = plain ] && case=
    failed_before=$failures
    rm -f "$work/flag"
    # The hang is cut short; every other run has the runner's own time to end.
    grace=20
    [ "$case" = hang-after-once ] && grace=5
    status=0
    output=$(QUILLORA_EXIT_CHECK=$case QUILLORA_EXIT_CHECK_FLAG="Z:${work//\//\\}\\flag" \
        QUILLORA_WINE_TEST_GRACE=$grace /usr/bin/python3 "$root/scripts/wine-test" "$program" 2>&1) || status=$?
    got_runs=$(grep -c "^\[==========\] Running" <<<"$output" || true)
    if { [ "$wanted" = 0 ] && [ $status -ne 0 ]; } || { [ "$wanted" != 0 ] && [ $status -eq 0 ]; }; then
        fail "status $status, wanted $wanted"
    fi
    [ "$got_runs" = "$runs" ] || fail "$got_runs runs, wanted $runs"
    passed=$(line_of "[  PASSED  ]")
    marked=$(line_of "$marker")
    case $case in
    '')
        # The test's thread ends before the result; the statics, the test's (made last)
        # first, are gone before the marker.
        thread_ended=$(line_of "a thread of the test ended")
        test_static=$(line_of "a static object of the test destroyed")
        program_static=$(line_of "a static object of the program destroyed")
        [ "${thread_ended:-0}" -gt 0 ] && [ "${passed:-0}" -gt "$thread_ended" ] &&
            [ "${test_static:-0}" -gt "$passed" ] && [ "${program_static:-0}" -gt "$test_static" ] &&
            [ "${marked:-0}" -gt "$program_static" ] ||
            fail "lines out of order: thread ended $thread_ended, passed $passed, test static $test_static, program static $program_static, marker $marked"
        ;;
    threads)
        [ -z "$marked" ] || fail "the marker was printed"
        # The one that CreateThread started, and std::thread's in the C library's start:
        # the run fails after the last test, and they are named at exit again.
        grep -q "2 thread(s) of the test program still ran 5000 ms after its last test, started at .*exit_marker_check.exe+0x" <<<"$output" ||
            fail "the threads left running do not fail the run"
        grep -q "2 thread(s) still ran at exit, started at .*exit_marker_check.exe+0x" <<<"$output" ||
            fail "the threads left running are not named at exit"
        ;;
    crash-once)
        [ -z "$marked" ] || fail "the marker was printed"
        grep -q "not that its own exit finished\|before its own exit finished" <<<"$output" ||
            fail "no word of the failed exit"
        ;;
    hang-after-once)
        [ "$(grep -cF "$marker" <<<"$output")" = 2 ] || fail "not both runs printed the marker"
        grep -q "running it once more" <<<"$output" || fail "no word of the second run"
        ;;
    esac
    if [ $failures -gt $failed_before ]; then
        echo "$output"
    else
        echo "ok   ${case:-plain}"
    fi
done <<'CASES'
plain 0 1
threads 1 1
crash-once 1 1
hang-after-once 0 2
CASES
[ $failures -eq 0 ]
