#!/usr/bin/env bash
# Measures the game's CPU use while it idles in the title menu: starts it on a private
# Xvfb, waits for the window, then reads its CPU time over a 10-second window.
#   scripts/measure_idle_cpu.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
source "$root/tests/e2e/lib/harness.bash" "$root/build/game" "$root/build"
start_xvfb
start_game
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
before=$(cpu)
sleep "$seconds"
after=$(cpu)
awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$seconds" \
    'BEGIN { printf "title menu idle: %.1f%% of one core over %d s\n", 100 * (a - b) / t / s, s }'
