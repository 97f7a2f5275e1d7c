#!/usr/bin/env bash
# Runs the tests of a built tree while a second tree builds beside them at the lowest
# priority and then runs its own tests, without waiting for the first tree's to end. The first
# tree's tests leave processors idle (programs that wait on their windows, a few long runs at
# the end), which the build and then the second tree's tests take, while their own share
# stays theirs.
#
#   scripts/test-trees.sh FIRST_TREE SECOND_TREE
#
# Both trees' tests are printed as they come, each line after its tree's folder name ("[test]",
# "[tsan]"), with the tests still running past their expected time named as they go
# (scripts/run-tests.sh). The second tree's build is printed when it ends: whole when it
# failed, else what it said besides its steps (a warning, say). At the end each tree's closing
# summary, CTest's, is printed again without the name, the failures of both together.
# Exits with the first failure: the first tree's tests, the second tree's build, or the second
# tree's tests. A TERM, INT or HUP ends both trees' runs at once, each naming the tests it ended,
# and leaves none of their processes behind; it then exits with 2.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: scripts/test-trees.sh FIRST_TREE SECOND_TREE" >&2; exit 2; }
first=$1
second=$2
jobs=$(nproc)
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/zentaria_trees_XXXXXX") || exit 2
first_run=""
beside=""
# The first tree's run ends on a TERM; the second tree's steps run in a process group of their
# own, ended whole. Each run ends its CTest and the tests with it, names them and exits; both are
# waited for, so that their last lines come before the end and nothing of theirs outlives it.
# (A run started in the background ignores INT, as the shell sets it, so it is sent TERM.)
finish() {
  [ -n "$first_run" ] && kill -TERM "$first_run" 2>/dev/null
  [ -n "$beside" ] && kill -TERM -- "-$beside" 2>/dev/null
  wait
  rm -rf "$work"
}
trap finish EXIT
# Both runs go in the background and are waited for: a trap waits for a command in the
# foreground to end, a wait it cuts short.
trap 'trap "" INT TERM HUP; exit 2' INT TERM HUP

# The second tree: its build, then its tests; each step's exit code in a file of its own. A TERM
# waits for the step in the foreground, which ends by the same TERM, to end.
setsid bash -c '
  trap "exit 2" TERM HUP
  second=$1 work=$2 jobs=$3 here=$4 tag="[$(basename "$1")]"
  # (The shell would say "Terminated" of a build ended by a TERM, in a line of its own.)
  { nice -n 19 cmake --build "$second" >"$work/build.log" 2>&1; } 2>/dev/null
  built=$?
  echo "$built" >"$work/built"
  if [ "$built" -ne 0 ]; then
    echo "$tag the build failed:"
    sed "s/^/$tag /" "$work/build.log"
    exit
  fi
  echo "$tag built beside the tests of the first tree"
  grep -v "^\[[0-9]*/[0-9]*\] " "$work/build.log" | sed "s/^/$tag /"
  "$here/run-tests.sh" --tag "$(basename "$second")" --log "$work/tests.log" "$second" \
    --output-on-failure --parallel "$jobs"
  echo $? >"$work/tested"
' _ "$second" "$work" "$jobs" "$here" &
beside=$!

"$here/run-tests.sh" --tag "$(basename "$first")" --log "$work/first.log" "$first" --output-on-failure --parallel "$jobs" &
first_run=$!
wait "$first_run"
tested=$?
first_run=""

wait "$beside"
beside=""

# CTest's closing lines of a tree's log: from its count of passed tests on; where it ended
# before any test ran, its last lines.
summary() {
  if grep -q '^[0-9]*% tests passed' "$1"; then sed -n '/^[0-9]*% tests passed/,$p' "$1"; else tail -n 5 "$1"; fi
}
echo "-- the tests of $first:"
summary "$work/first.log"
if [ -f "$work/tests.log" ]; then
  echo "-- the tests of $second:"
  summary "$work/tests.log"
else
  echo "-- $second was not built; its build is printed above"
fi

[ "$tested" -eq 0 ] || exit "$tested"
built=$(cat "$work/built" 2>/dev/null || echo 2)
[ "$built" -eq 0 ] || exit "$built"
exit "$(cat "$work/tested" 2>/dev/null || echo 2)"
