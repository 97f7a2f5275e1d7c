#!/bin/sh
# The soak: the release game replays a long demo recording on a private Xvfb server, from fresh
# home, settings and data folders, with SDL's "disk" audio driver writing the mix to a file, for
# 30 minutes. Every 10 seconds the game's resident and proportional set sizes, open descriptors
# and threads go into a CSV. The run passes when, after the warm-up (the first five minutes, or
# the first third of a shorter run), RSS has not grown by 2 MB and the descriptors and threads
# stayed what they were when the warm-up ended. RSS swings by twenty megabytes as the pictures of
# the screens the recording passes through are unpacked and packed again, so its growth is that
# of its floor: the lowest sample of the last minute against the lowest of the first minute after
# the warm-up, which a leak raises and a swing does not. A count off by one sample alone is a file the
# game had open for a moment (a save, a level's layout, a sound) and is only shown; off at two
# samples in a row, or at the last, it fails. PSS is written and shown but not judged: the
# shares of the libraries the game maps move whenever other programs that map them start or end,
# by more than that on a busy machine. The exit code says so:
# 0 pass, 1 fail, 2 the run could not be made.
#
#   scripts/soak.sh [--minutes N] [--record] [--heaptrack] [--idle] [--csv FILE] [--build DIR] [DEMO]
#
# DEMO is a recording made with "-record" (default: build/soak/soak.dmo, the long script's
# recording). When it is missing, or with --record, the long script records it first: the
# disabled test DISABLED_SoakRecording.SoakOfEveryMode of the test tree's test_e2e (build/test,
# which `make test` builds), played for two minutes more than the soak lasts, in real time;
# --record ends once it is recorded. --idle runs without a recording, the game resting at its
# first screen. --heaptrack runs the same under heaptrack and prints its summary. The game is
# the one `make release` builds (build/release, or --build DIR).
set -u

minutes=30
record_only=0
use_heaptrack=0
idle=0
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
demo="$root/build/soak/soak.dmo"
recorder="$root/build/test/tests/e2e/test_e2e"
csv=""
interval=10
growth_limit_kb=2048

usage() {
  echo "usage: scripts/soak.sh [--minutes N] [--record] [--heaptrack] [--idle] [--csv FILE] [--build DIR] [DEMO]" >&2
  echo "  DEMO defaults to build/soak/soak.dmo, recorded first by build/test's test_e2e when missing;" >&2
  echo "  --record records it anew (the soak's minutes and two more) and ends." >&2
  exit 2
}

while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) [ $# -ge 2 ] || usage; minutes=$2; shift 2 ;;
    --record) record_only=1; shift ;;
    --heaptrack) use_heaptrack=1; shift ;;
    --idle) idle=1; shift ;;
    --csv) [ $# -ge 2 ] || usage; csv=$2; shift 2 ;;
    --build) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
    -h|--help) usage ;;
    -*) usage ;;
    *) demo=$1; shift ;;
  esac
done
case "$minutes" in
  ''|*[!0-9]*|0) echo "soak: --minutes takes a whole number above 0" >&2; exit 2 ;;
esac

[ -d "$build" ] && build=$(cd "$build" && pwd)
game_folder="$build/gamedata"
program="$game_folder/zentaria"
if [ "$record_only" -eq 0 ]; then
  [ -x "$program" ] || { echo "soak: no game at $program (make release builds it)" >&2; exit 2; }
fi
record=$record_only
if [ "$idle" -eq 0 ]; then
  case "$demo" in /*) ;; *) demo="$(pwd)/$demo" ;; esac
  [ -r "$demo" ] || record=1
fi
if [ "$record" -eq 1 ]; then
  [ "$idle" -eq 0 ] || { echo "soak: --record and --idle exclude each other" >&2; exit 2; }
  [ -x "$recorder" ] || { echo "soak: no recording at $demo and no recorder at $recorder (make test builds it)" >&2; exit 2; }
fi
command -v Xvfb >/dev/null || { echo "soak: Xvfb is not installed" >&2; exit 2; }
if [ "$use_heaptrack" -eq 1 ]; then
  command -v heaptrack >/dev/null || { echo "soak: heaptrack is not installed" >&2; exit 2; }
fi
if [ -z "$csv" ]; then
  mkdir -p "$root/build/soak"
  csv="$root/build/soak/soak-$(date -u +%Y%m%d-%H%M%S).csv"
fi
# The game runs in its own folder: heaptrack's file beside the CSV needs the full path.
case "$csv" in /*) ;; *) csv="$(pwd)/$csv" ;; esac

work=$(mktemp -d "${TMPDIR:-/tmp}/zentaria_soak_XXXXXX") || exit 2
xvfb_pid=""
runner_pid=""
pid=""

# Everything the script started ends with it, whichever way it ends.
finish() {
  for started in "$pid" "$runner_pid"; do
    [ -n "$started" ] || continue
    kill "$started" 2>/dev/null
    tries=0
    while kill -0 "$started" 2>/dev/null && [ "$tries" -lt 50 ]; do sleep 0.1; tries=$((tries + 1)); done
    kill -9 "$started" 2>/dev/null
  done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 2' INT TERM HUP

mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"

# Xvfb picks a free display itself and writes its number once it listens.
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
until grep -q . "$work/display" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -le 100 ] && kill -0 "$xvfb_pid" 2>/dev/null || { echo "soak: Xvfb did not start" >&2; exit 2; }
  sleep 0.1
done
display=":$(head -n 1 "$work/display")"

# The recorder plays the long script in its own process on the same server, with the software
# window and no sound, as the test tree's window tests run; its demo leaves the recordings
# folder for DEMO.
if [ "$record" -eq 1 ]; then
  echo "soak: recording $((minutes + 2)) min of play into $demo on $display"
  mkdir -p "$work/recordings" "$(dirname "$demo")"
  (
    cd "$(dirname "$recorder")" || exit 2
    exec env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
      SDL_AUDIODRIVER=dummy LSAN_OPTIONS="suppressions=$root/tests/support/system-leaks.supp" \
      ZENTARIA_RECORDINGS="$work/recordings" ZENTARIA_SOAK_MINUTES=$((minutes + 2)) "$recorder" \
      --gtest_also_run_disabled_tests --gtest_filter=DISABLED_SoakRecording.SoakOfEveryMode
  ) &
  runner_pid=$!
  wait "$runner_pid"
  recorded=$?
  runner_pid=""
  if [ "$recorded" -ne 0 ] || ! mv "$work/recordings/SoakOfEveryMode.dmo" "$demo"; then
    echo "soak: the recorder failed ($recorded)" >&2
    exit 2
  fi
  [ "$record_only" -eq 1 ] && exit 0
fi

set -- "$program"
[ "$idle" -eq 0 ] && set -- "$@" -play "-demofile=$demo"
if [ "$use_heaptrack" -eq 1 ]; then
  # Kept beside the CSV, for heaptrack_print or heaptrack_gui afterwards.
  set -- heaptrack -o "${csv%.csv}.heaptrack" "$@"
fi
# SDL is held to X: a game that does not reach the server would otherwise fall back to its
# offscreen driver and soak without a window.
(
  cd "$game_folder" || exit 2
  exec env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$display" SDL_VIDEODRIVER=x11 HOME="$work/home" \
    XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/no-bus" \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" "$@"
) >"$work/game.log" 2>&1 &
runner_pid=$!

# Under heaptrack the game is a descendant of the runner; found by its name.
game_pid() {
  if [ "$use_heaptrack" -eq 0 ]; then
    echo "$runner_pid"
    return
  fi
  for stat in /proc/[0-9]*/stat; do
    read -r pid name _ 2>/dev/null <"$stat" || continue
    [ "$name" = "(zentaria)" ] || continue
    environment="/proc/$pid/environ"
    tr '\0' '\n' <"$environment" 2>/dev/null | grep -qx "HOME=$work/home" && { echo "$pid"; return; }
  done
}

tries=0
while [ -z "$pid" ]; do
  pid=$(game_pid)
  tries=$((tries + 1))
  [ -n "$pid" ] && break
  [ $tries -le 100 ] && kill -0 "$runner_pid" 2>/dev/null || { echo "soak: the game did not start" >&2; exit 2; }
  sleep 0.1
done

# Field values in kB of smaps_rollup; the entries in a /proc folder.
rollup() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/smaps_rollup" 2>/dev/null; }
entries() { ls "/proc/$1/$2" 2>/dev/null | wc -l; }

echo "seconds,rss_kb,pss_kb,descriptors,threads" >"$csv"
echo "soak: $program for $minutes min on $display, sampling every ${interval} s into $csv"
start=$(date +%s)
end=$((start + minutes * 60))
ended_early=0
while :; do
  now=$(date +%s)
  rss=$(rollup "$pid" Rss)
  pss=$(rollup "$pid" Pss)
  if [ -z "$rss" ] || [ -z "$pss" ]; then
    ended_early=1
    break
  fi
  echo "$((now - start)),$rss,$pss,$(entries "$pid" fd),$(entries "$pid" task)" >>"$csv"
  [ "$now" -ge "$end" ] && break
  next=$((now + interval))
  [ "$next" -gt "$end" ] && next=$end
  while [ "$(date +%s)" -lt "$next" ] && kill -0 "$pid" 2>/dev/null; do sleep 1; done
done

# The game is asked to close as a player closes the window, so that heaptrack sees its end.
kill "$pid" 2>/dev/null
tries=0
while kill -0 "$runner_pid" 2>/dev/null && [ $tries -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done
kill -9 "$pid" 2>/dev/null
wait "$runner_pid" 2>/dev/null
runner_pid=""
pid=""

warmup=300
[ $((minutes * 60 / 3)) -lt $warmup ] && warmup=$((minutes * 60 / 3))
audio_kb=0
[ -f "$work/audio.raw" ] && audio_kb=$(($(wc -c <"$work/audio.raw") / 1024))

awk -F, -v warmup="$warmup" -v window=60 -v limit="$growth_limit_kb" -v early="$ended_early" -v audio="$audio_kb" '
  NR == 1 { next }
  { last_t = $1; last_rss = $2; last_pss = $3 }
  $1 >= warmup && base_t == "" { base_t = $1; base_rss = $2; base_pss = $3; base_fd = $4; base_th = $5 }
  base_t != "" { n++; at[n] = $1; rss[n] = $2; pss[n] = $3 }
  base_t != "" {
    off = $4 != base_fd || $5 != base_th
    if (off && was_off) lasting = lasting sprintf(" %ss:%s/%s", $1, $4, $5)
    else if (off) moment = moment sprintf(" %ss:%s/%s", $1, $4, $5)
    was_off = off
  }
  base_t != "" { if ($2 > peak_rss) peak_rss = $2; if ($3 > peak_pss) peak_pss = $3 }
  END {
    if (base_t == "") { print "soak: no sample after the warm-up"; exit 1 }
    for (i = 1; i <= n; i++) {
      if (at[i] < base_t + window && (first_rss == "" || rss[i] < first_rss)) { first_rss = rss[i]; first_pss = pss[i] }
      if (at[i] > last_t - window && (end_rss == "" || rss[i] < end_rss)) { end_rss = rss[i]; end_pss = pss[i] }
    }
    rss_growth = end_rss - first_rss
    pss_growth = end_pss - first_pss
    printf "samples %d, warm-up %d s, disk audio written %d kB\n", NR - 1, warmup, audio
    printf "at %d s: RSS %d kB, PSS %d kB, %d descriptors, %d threads\n", base_t, base_rss, base_pss, base_fd, base_th
    printf "at %d s: RSS %d kB, PSS %d kB (peaks %d, %d)\n", last_t, last_rss, last_pss, peak_rss, peak_pss
    printf "floor of the first and of the last %d s after the warm-up: RSS %d and %d kB, PSS %d and %d kB\n", window, first_rss, end_rss, first_pss, end_pss
    printf "growth after the warm-up: RSS %+d kB (limit %d kB), PSS %+d kB\n", rss_growth, limit, pss_growth
    pass = 1
    if (early) { print "FAIL: the game ended before the soak did"; pass = 0 }
    if (rss_growth >= limit) { print "FAIL: memory grew"; pass = 0 }
    if (moment != "") print "descriptors/threads off for one sample at" moment
    if (was_off) lasting = lasting " (the last sample)"
    if (lasting != "") { print "FAIL: descriptors/threads changed at" lasting; pass = 0 }
    print pass ? "PASS" : "FAIL"
    exit pass ? 0 : 1
  }' "$csv"
verdict=$?

if [ "$use_heaptrack" -eq 1 ]; then
  data=$(ls "${csv%.csv}.heaptrack"* 2>/dev/null | head -n 1)
  if [ -n "$data" ]; then
    echo "heaptrack data: $data"
    heaptrack_print -f "$data" 2>/dev/null | sed -n '/^total runtime/,$p'
    echo "heaptrack's largest consumers at the peak:"
    heaptrack_print -f "$data" --print-peaks=1 --print-allocators=0 --print-temporary=0 --print-leaks=0 \
      --peak-limit=5 --sub-peak-limit=2 2>/dev/null | sed -e '/^total runtime/,$d' -e '/^reading file/d' \
      -e '/^Debuggee command/d' -e '/^finished reading/d' | head -n 80
  else
    echo "soak: heaptrack wrote no data" >&2
  fi
fi
exit $verdict
