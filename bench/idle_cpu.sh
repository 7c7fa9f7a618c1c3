#!/usr/bin/env bash
# The share of one core the game takes in a window with nothing moving, as a tablet's battery
# feels it: the real executable in a window on a virtual display (software rendering), left
# alone on a screen for SETTLE seconds, then its processor time (user and system, from the
# kernel's count) over SECONDS seconds of wall time.
#   bench/idle_cpu.sh [path/to/pictureplay]     (SECONDS=30, SETTLE=8; screens: SCENES)
set -euo pipefail
game=$(realpath "${1:-build/default/src/pictureplay}")
seconds=${SECONDS_MEASURED:-30}
settle=${SETTLE:-8}
scenes=${SCENES:-"Menu Coloring"}
work=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: the server picks a free number and writes it to the pipe.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 -u "$fd" display
export DISPLAY=":$display"

ticks() {  # user and system time of process $1, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

hz=$(getconf CLK_TCK)
for scene in $scenes; do
  data=$(mktemp -d -p "$work")
  "$game" --scene "$scene" --seed 7 --data-dir "$data/d" --cache-dir "$data/c" --pictures-dir "$data/p" \
    >/dev/null 2>&1 &
  pid=$!
  sleep "$settle"
  a=$(ticks "$pid")
  sleep "$seconds"
  b=$(ticks "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v n="$scene" -v a="$a" -v b="$b" -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-12s %5.1f %% of one core\n", n, (b - a) * 100 / hz / s }'
done
