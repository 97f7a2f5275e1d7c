#!/usr/bin/env bash
# Runs the tests of a built tree while a second tree builds beside them at the lowest
# priority, then the second tree's tests. The first tree's tests leave processors idle
# (programs that wait on their windows, a few long runs at the end) which the build takes,
# while their own share stays theirs.
#
#   scripts/test-trees.sh FIRST_TREE SECOND_TREE
#
# Exits with the first failure: the first tree's tests, the second tree's build (its output
# is shown once the first tests end), or the second tree's tests.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: scripts/test-trees.sh FIRST_TREE SECOND_TREE" >&2; exit 2; }
first=$1
second=$2
jobs=$(nproc)

log=$(mktemp "${TMPDIR:-/tmp}/zentaria_build_XXXXXX.log") || exit 2
builder=""
finish() {
  [ -n "$builder" ] && kill "$builder" 2>/dev/null && wait "$builder" 2>/dev/null
  rm -f "$log"
}
trap finish EXIT
trap 'exit 2' INT TERM HUP

nice -n 19 cmake --build "$second" >"$log" 2>&1 &
builder=$!

(cd "$first" && ctest --output-on-failure --parallel "$jobs")
tested=$?

wait "$builder"
built=$?
builder=""
echo "-- the build of $second, beside the tests of $first:"
cat "$log"

[ "$tested" -eq 0 ] || exit "$tested"
[ "$built" -eq 0 ] || exit "$built"
cd "$second" && ctest --output-on-failure --parallel "$jobs"
