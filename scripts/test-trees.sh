#!/usr/bin/env bash
# Runs the tests of a built tree while a second tree builds beside them at the lowest
# priority and then runs its own tests, without waiting for the first tree's to end. The first
# tree's tests leave processors idle (programs that wait on their windows, a few long runs at
# the end), which the build and then the second tree's tests take, while their own share
# stays theirs.
#
#   scripts/test-trees.sh FIRST_TREE SECOND_TREE
#
# Exits with the first failure: the first tree's tests, the second tree's build, or the second
# tree's tests; the second tree's output is shown once the first tree's tests end.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: scripts/test-trees.sh FIRST_TREE SECOND_TREE" >&2; exit 2; }
first=$1
second=$2
jobs=$(nproc)

work=$(mktemp -d "${TMPDIR:-/tmp}/zentaria_trees_XXXXXX") || exit 2
beside=""
finish() {
  # The second tree's steps run in a process group of their own, ended whole.
  [ -n "$beside" ] && kill -- "-$beside" 2>/dev/null && wait "$beside" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 2' INT TERM HUP

# The second tree: its build, then its tests; each step's exit code in a file of its own.
setsid bash -c '
  second=$1 work=$2 jobs=$3
  nice -n 19 cmake --build "$second" >"$work/build.log" 2>&1
  built=$?
  echo "$built" >"$work/built"
  [ "$built" -eq 0 ] || exit
  (cd "$second" && ctest --output-on-failure --parallel "$jobs") >"$work/tests.log" 2>&1
  echo $? >"$work/tested"
' _ "$second" "$work" "$jobs" &
beside=$!

(cd "$first" && ctest --output-on-failure --parallel "$jobs")
tested=$?

wait "$beside"
beside=""
echo "-- the build of $second, beside the tests of $first:"
cat "$work/build.log"
[ -f "$work/tests.log" ] && echo "-- the tests of $second:" && cat "$work/tests.log"

[ "$tested" -eq 0 ] || exit "$tested"
built=$(cat "$work/built" 2>/dev/null || echo 2)
[ "$built" -eq 0 ] || exit "$built"
exit "$(cat "$work/tested" 2>/dev/null || echo 2)"
