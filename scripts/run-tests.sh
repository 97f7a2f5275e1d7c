#!/usr/bin/env bash
# Runs the tests of a built tree with CTest, printing its output as it comes, and names each
# test still running past its expected time: when it passes that time, and again each time its
# run has doubled. CTest prints a test only when it ends, so a hang that keeps working would
# otherwise go unnamed until its TIMEOUT, or until something outside ends the whole run.
#
#   scripts/run-tests.sh [--tag TAG] [--log FILE] TREE [CTEST_ARGUMENT...]
#
# A test's expected time is its COST, the seconds a whole run on eight busy processors gives it
# (the long tests carry one), or half a minute where that is more or where it has none; as many
# times longer as the run has fewer processors, as its TIMEOUT is (cmake/LumoTesting.cmake).
# --tag puts "[TAG] " before every line printed; --log keeps CTest's own output, untagged, in
# FILE. Exits with CTest's exit code. A TERM, INT or HUP ends the run at once: CTest and its
# tests end, and the tests that were running are named; it then exits with 2.
set -uo pipefail

tag=""
log=/dev/null
while [ $# -gt 0 ]; do
  case $1 in
    --tag) tag="[$2] "; shift 2 ;;
    --log) log=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: scripts/run-tests.sh [--tag TAG] [--log FILE] TREE [CTEST_ARGUMENT...]" >&2; exit 2; }
tree=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

processors=$(nproc)
fewer=$(( (8 + processors - 1) / processors ))
least=30

say() { printf '%s%s\n' "$tag" "$1"; }
minutes() { printf '%d:%02d' $(( $1 / 60 )) $(( $1 % 60 )); }

# The costs, as CTest lists them; without a listing (a suite that cannot list its tests, which
# CTest then reports itself) every test is expected in the least time.
declare -A cost=()
costs=$(mktemp "${TMPDIR:-/tmp}/zentaria_costs_XXXXXX") || exit 2
trap 'rm -f "$costs"' EXIT

# CTest's listing and then its run each go in a process group of their own with everything they
# start (a session, so that a signal to this script's group reaches them only through it).
# CTest ended by a signal leaves its tests running, so a run ended from outside ends the whole
# group: TERM first, for a test's wrapper to end its server and clear its folder, and KILL after
# a few seconds for what still runs then (a hung game ignores TERM), so that nothing of the run
# outlives it.
group=""
grace=5
ended_at=""
end_group() {
  kill -TERM -- "-$group" 2>/dev/null || return
  local until=$(( EPOCHSECONDS + grace ))
  while (( EPOCHSECONDS < until )); do
    pgrep -g "$group" -r D,I,R,S,T,t >/dev/null || return
    sleep 0.1
  done
  kill -KILL -- "-$group" 2>/dev/null
}
# Runs in the middle of any command, a wait or a read; the run's own flow then reads what CTest
# printed up to its end and names the tests still running.
end_from_outside() {
  [ -z "$ended_at" ] || return
  ended_at=$EPOCHSECONDS
  [ -z "$group" ] || end_group
}
trap end_from_outside INT TERM HUP

setsid cmake -DCTEST=ctest -DTREE="$tree" -DOUTPUT="$costs" -P "$here/../cmake/ListTestCosts.cmake" >/dev/null 2>&1 &
group=$!
wait "$group" && [ -z "$ended_at" ] &&
  while IFS=$'\t' read -r name seconds; do cost[$name]=${seconds%%.*}; done <"$costs"
group=""
[ -z "$ended_at" ] || exit 2

# The running tests by CTest's number: name, start, expected time, when they are next named.
declare -A name=() started=() expected=() due=()

name_the_late() {
  local now=$EPOCHSECONDS number ran
  for number in "${!started[@]}"; do
    (( now >= due[$number] )) || continue
    ran=$(( now - started[$number] ))
    say "still running after $(minutes "$ran") (expected $(minutes "${expected[$number]}")): ${name[$number]}"
    due[$number]=$(( started[$number] + 2 * ran ))
  done
}

# A run ended from outside (CI's limit, an interrupt) says what it ended in.
name_the_running() {
  local number ran
  for number in "${!started[@]}"; do
    ran=$(( ended_at - started[$number] ))
    (( ran > 0 )) || ran=0
    say "ended from outside after $(minutes "$ran") of: ${name[$number]}"
  done
}

exec {logged}>"$log"
exec {output}< <(cd "$tree" && exec setsid ctest "$@" 2>&1)
group=$!
[ -z "$ended_at" ] || end_group
line=""
for (( ended = 0; !ended; )); do
  # A look every ten seconds, between lines or in the middle of one.
  IFS= read -r -t 10 -u "$output" part
  status=$?
  line+=$part
  if (( status > 128 )); then
    [ -z "$ended_at" ] || break
    name_the_late
    continue
  fi
  (( status == 0 )) || { ended=1; [ -n "$line" ] || break; }
  say "$line"
  printf '%s\n' "$line" >&"$logged"
  if [[ $line =~ ^\ +Start\ +([0-9]+):\ (.+)$ ]]; then
    number=${BASH_REMATCH[1]}
    name[$number]=${BASH_REMATCH[2]}
    seconds=${cost[${BASH_REMATCH[2]}]:-0}
    (( seconds > least )) || seconds=$least
    expected[$number]=$(( seconds * fewer ))
    started[$number]=$EPOCHSECONDS
    due[$number]=$(( EPOCHSECONDS + expected[$number] ))
  elif [[ $line =~ ^\ *[0-9]+/[0-9]+\ Test\ +#([0-9]+):\  ]]; then
    number=${BASH_REMATCH[1]}
    unset "name[$number]" "started[$number]" "expected[$number]" "due[$number]"
  fi
  line=""
  [ -n "$ended_at" ] || name_the_late
done
wait "$group"
status=$?
[ -z "$ended_at" ] || { name_the_running; exit 2; }
exit "$status"
