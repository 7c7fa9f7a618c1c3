#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang's libFuzzer with the address and undefined
# sanitizers) and runs each for a while, seeded from fuzz/corpus/<target>. A crash, a leak, an
# input that takes over 2 s or 1 GB fails the run; the input is left in the working folder.
# Usage: scripts/fuzz.sh [SECONDS per target, default 20] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(image_gate_fuzz progress_file_fuzz config_fuzz answers_fuzz script_line_fuzz)

bash scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  # The corpus grows in a copy, so a run leaves the source tree as it was.
  corpus="$work/${target%_fuzz}"
  mkdir -p "$corpus"
  cp -r "fuzz/corpus/${target%_fuzz}/." "$corpus/"
  echo "fuzz: $target for $seconds s"
  (cd "$work" && "$OLDPWD/build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=1024 \
     -print_final_stats=1 "$corpus" 2>"$work/$target.log") || {
    tail -n 40 "$work/$target.log"
    echo "fuzz: $target found a fault (its input is above)"
    exit 1
  }
  grep -E "stat::number_of_executed_units" "$work/$target.log" | sed "s/^/fuzz: $target /"
done
