#!/usr/bin/env bash
# A signal to a test run ends it at once, whatever its tests are doing: scripts/run-tests.sh
# alone, scripts/test-trees.sh over two trees, and the two through make, as `make test` runs
# them. Their trees hold one test that sleeps far longer than the run is given here. Each case
# waits until every tree's test has started and reported its process, sends the signal to the
# run (or to the process group it leads, as a CI runner or a terminal does), and checks that the
# run ends with its exit code, names each tree's test as ended from outside, and leaves neither
# the test's process nor CTest's behind.
#
#   ended-from-outside.sh SCRIPTS_FOLDER SLEEPING_TREE_SOURCE
set -uo pipefail

scripts=$1
fixture=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zentaria_ended_XXXXXX") || exit 2
run=""
finish() {
  [ -n "$run" ] && kill -KILL -- "-$run" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Two trees, each test reporting through a pipe of its tree's own; and a makefile whose recipe
# has the form of `make test`'s.
for tree in first second; do
  cmake -S "$fixture" -B "$work/$tree" -G Ninja -DREPORT="$work/$tree.pids" >/dev/null || exit 1
  mkfifo "$work/$tree.pids" || exit 1
done
printf 'test:\n\t@%s/test-trees.sh %s %s\n' "$scripts" "$work/first" "$work/second" >"$work/Makefile"

# A process still running: one gone, or a zombie its new parent has yet to collect, has ended.
running() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# The line PREFIX"ended from outside after M:SS of: Sleeper" among the run's lines.
named() {
  local line
  while IFS= read -r line; do
    [[ $line == "$1ended from outside after "+([0-9]):[0-5][0-9]" of: Sleeper" ]] && return
  done <<<"$transcript"
  return 1
}

failed=0
case_failed=0
fail() {
  echo "$case: $1"
  case_failed=1
  failed=1
}

# end_run SIGNAL process|group EXIT_CODE tagged|untagged TREE... -- COMMAND...
end_run() {
  local signal=$1 whom=$2 expected=$3 tagged=$4 trees=() tree line status process
  shift 4
  while [ "$1" != -- ]; do trees+=("$1"); shift; done
  shift
  case="$* ($signal to the $whom)"
  case=${case//"$scripts/"/}
  case=${case//"$work/"/}
  case_failed=0

  local -A prefix=() processes=()
  for tree in "${trees[@]}"; do
    prefix[$tree]=""
    [ "$tagged" = untagged ] || prefix[$tree]="[$tree] "
  done
  local output started=0
  transcript=""
  exec {output}< <(exec setsid "$@" 2>&1)
  run=$!
  while (( started < ${#trees[@]} )) && IFS= read -r -u "$output" line; do
    transcript+=$line$'\n'
    for tree in "${trees[@]}"; do
      [[ $line == "${prefix[$tree]} "*"Start 1: Sleeper" ]] && (( started += 1 ))
    done
  done
  if (( started == ${#trees[@]} )); then
    for tree in "${trees[@]}"; do read -r "processes[$tree]" <"$work/$tree.pids"; done
    if [ "$whom" = group ]; then kill -s "$signal" -- "-$run"; else kill -s "$signal" "$run"; fi
  else
    fail "the run ended before its tests started"
  fi
  while IFS= read -r -u "$output" line; do transcript+=$line$'\n'; done
  wait "$run"
  status=$?
  exec {output}<&-

  (( status == expected )) || fail "exited with $status, not $expected"
  for tree in "${!processes[@]}"; do
    named "${prefix[$tree]}" || fail "did not name the test of $tree as ended from outside"
    for process in ${processes[$tree]}; do
      running "$process" || continue
      fail "left $(ps -o args= -p "$process") (process $process) of $tree running"
      kill -KILL "$process"
    done
  done
  kill -KILL -- "-$run" 2>/dev/null
  run=""
  (( ! case_failed )) || printf '%s' "$transcript" | sed 's/^/    /'
}

# A signal to the run itself, of each kind a run is ended by; a TERM to the process group that
# make leads, as a CI runner sends it, and an INT, as a terminal's Ctrl-C does. The exit codes are
# the scripts' own and, through make, the signal's (make ends by it after its recipe).
for signal in TERM INT HUP; do
  end_run "$signal" process 2 untagged first -- "$scripts/run-tests.sh" "$work/first"
  end_run "$signal" process 2 tagged first second -- "$scripts/test-trees.sh" "$work/first" "$work/second"
done
end_run TERM group 2 tagged first second -- "$scripts/test-trees.sh" "$work/first" "$work/second"
end_run TERM process 143 tagged first second -- make -f "$work/Makefile" test
end_run TERM group 143 tagged first second -- make -f "$work/Makefile" test
end_run INT group 130 tagged first second -- make -f "$work/Makefile" test
exit "$failed"
