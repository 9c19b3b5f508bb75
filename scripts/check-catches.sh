#!/usr/bin/env bash
# check-catches.sh [ROOT]: the program catches none of the standard library's error types
# that its own raising functions (app/LibraryErrors.cpp) never raise: std::logic_error,
# std::runtime_error and their kin. Such a catch would compile and never match, and it
# would bring the library's own versions, some 85 KB, back into the program. The
# program's sources are those of app/, ui/, win/, mru/, store/ and text/.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
types='logic_error|domain_error|invalid_argument|length_error|out_of_range|runtime_error|range_error|overflow_error|underflow_error'
found=$(grep -rnE --include='*.cpp' --include='*.h' \
    "catch[[:space:]]*\\([^)]*std::($types)\\b" \
    "$root/app" "$root/ui" "$root/win" "$root/mru" "$root/store" "$root/text" || true)
if [ -n "$found" ]; then
    echo "The program catches a standard library error that it never raises:"
    echo "$found"
    exit 1
fi
echo "No catch of the standard library's logic_error or runtime_error family in the program."
