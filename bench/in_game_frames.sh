#!/usr/bin/env bash
# Frame times of the game itself, as a child meets them: the real executable run headless (the
# software renderer, the fixed 1/60 s clock) through the automation driver. Each case is run
# twice, once up to the moment measured and once with FRAMES more frames of it; the difference
# in wall time over FRAMES is the time of one frame, start-up and scene loading left out.
# The shortest of RUNS (3) runs of each counts.
#   bench/in_game_frames.sh [path/to/pictureplay]     (FRAMES=600 by default, STROKES=500)
set -euo pipefail
game=${1:-build/default/src/pictureplay}
frames=${FRAMES:-600}
strokes=${STROKES:-500}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the game on a script in fresh folders; prints the wall time in seconds.
run_once() {
  local args=$1 script=$2 data
  data=$(mktemp -d -p "$work")
  local start=$EPOCHREALTIME
  "$game" --headless --seed 7 $args --script "$script" --data-dir "$data/d" --cache-dir "$data/c" \
    --pictures-dir "$data/p" >/dev/null
  echo "$start $EPOCHREALTIME" | awk '{ printf "%.6f\n", $2 - $1 }'
}

# The shortest of RUNS runs: start-up and a busy machine only ever add time.
run() {
  local i
  for ((i = 0; i < ${RUNS:-3}; ++i)); do run_once "$1" "$2"; done | sort -n | head -1
}

# name, arguments, the script up to the moment, the script of FRAMES frames of it.
measure() {
  local name=$1 args=$2 setup=$3 body=$4
  printf '%s' "$setup" > "$work/a.txt"
  { printf '%s' "$setup"; printf '%s' "$body"; } > "$work/b.txt"
  local a b
  a=$(run "$args" "$work/a.txt")
  b=$(run "$args" "$work/b.txt")
  awk -v n="$name" -v a="$a" -v b="$b" -v f="$frames" 'BEGIN { printf "%-48s %7.2f ms\n", n, (b - a) * 1000 / f }'
}

repeat() {  # the lines of $2, $1 times over
  local i
  for ((i = 0; i < $1; ++i)); do printf '%s' "$2"; done
}

# A slow loop over the picture, one point a frame, as a finger draws (screen pixels).
path() {
  awk -v n="$1" -v from="${2:-0}" 'BEGIN { for (i = from; i < from + n; ++i) { t = i * 0.05;
    printf "move %d %d\n", 960 + 300 * cos(t) + 60 * sin(3.1 * t), 560 + 300 * sin(1.3 * t) } }'
}

# Strokes over the picture, each a short drag.
strokes() {
  awk -v n="$1" 'BEGIN { srand(7); for (i = 0; i < n; ++i) { x = 600 + rand() * 700; y = 200 + rand() * 700;
    printf "drag %d %d %d %d 0.2\n", x, y, x + rand() * 160 - 80, y + rand() * 160 - 80 } }'
}

menu="wait 0.6
tap-object GateCancel
frames 2
wait 1
"
measure "menu, nothing moving" "--scene Menu" "$menu" "frames $frames
"

puzzle="$menu
tap-object PuzzleMode
tap-object PlayButton
wait 1.2
tap-object Picture3
wait 0.3
tap-object Level3
wait 1.2
expect-scene Puzzle
wait 4
"
measure "puzzle, 48 pieces, nothing moving" "--scene Menu" "$puzzle" "frames $frames
"

colouring="wait 0.3
tap-object Shape-1
wait 1.2
expect-scene Coloring
wait 3.2
"
measure "colouring, no strokes, nothing moving" "--scene Album" "$colouring" "frames $frames
"
measure "colouring, a stroke being drawn, no strokes" "--scene Album" "$colouring$(path 1)
press 960 560
" "$(path "$frames" 1)
"
many="$colouring$(strokes "$strokes")
wait 1
"
measure "colouring, $strokes strokes, nothing moving" "--scene Album" "$many" "frames $frames
"
measure "colouring, a stroke being drawn after $strokes" "--scene Album" "$many$(path 1)
press 1260 560
" "$(path "$frames" 1)
"
measure "colouring, $strokes strokes, the finger held still" "--scene Album" "$many
press 1260 560
wait 0.5
" "frames $frames
"
# A paint-can tap's cost over the same tap where nothing is painted (beside the picture): the
# can's colour changes between taps, so every tap on the picture paints.
can="$colouring
tap-object PaintingCanTool
wait 0.6
"
taps() {  # at X Y, $taps times each way
  repeat $((frames / 40)) "tap-object Can1
frames 8
tap $1
frames 8
tap-object Can2
frames 8
tap $1
frames 8
"
}
for region in "a small region (the nose):959 497" "the whole background:600 200"; do
  printf '%s' "$can$(taps "${region#*:}")" > "$work/a.txt"
  printf '%s' "$can$(taps "300 600")" > "$work/b.txt"
  a=$(run "--scene Album" "$work/a.txt")
  b=$(run "--scene Album" "$work/b.txt")
  awk -v n="paint-can tap, ${region%%:*}, extra" -v a="$a" -v b="$b" -v t=$((frames / 40 * 2)) \
    'BEGIN { printf "%-48s %7.2f ms\n", n, (a - b) * 1000 / t }'
done
