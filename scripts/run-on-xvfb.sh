#!/bin/sh
# Runs a program on a virtual X server of its own and ends with the program's exit code:
#   run-on-xvfb.sh <width>x<height>x<depth> <program> [<argument>...]
# Xvfb picks a free display number itself (-displayfd): the first whose socket it can bind,
# an atomic claim, so any number of these can start at once, from any number of test runs.
# The server is never reset (-noreset): a test's programs come and go on it, and one that
# connects while the last other one leaves would otherwise be turned away by the reset. Its
# keys never repeat (-r): a test that presses and releases a key means one stroke, and on a
# busy machine the release can come later than the repeat's delay. The server is ended
# whichever way the program or this script ends.
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 <width>x<height>x<depth> <program> [<argument>...]" >&2
  exit 2
fi
screen=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/run-on-xvfb.XXXXXX") || exit 2
server=""
program=""

finish() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap finish EXIT
# A signal ends the program first; the wait below then returns its exit code.
trap '[ -n "$program" ] && kill "$program" 2>/dev/null' HUP INT TERM

# The server writes its display number into the pipe once it takes connections, and closes
# it; a server that fails to start closes it empty.
mkfifo "$work/display" || exit 2
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -r 3>"$work/display" >/dev/null 2>"$work/xvfb.log" &
server=$!
number=""
read -r number <"$work/display"
if [ -z "$number" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 2
fi
DISPLAY=":$number"
export DISPLAY

"$@" &
program=$!
# A trapped signal cuts the wait short; the program is then waited for again until it ends.
while :; do
  wait "$program"
  status=$?
  kill -0 "$program" 2>/dev/null || break
done
program=""
exit "$status"
