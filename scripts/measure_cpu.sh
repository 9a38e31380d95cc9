#!/usr/bin/env bash
# Measures the game's CPU use on a private Xvfb, from its CPU time in /proc over a window:
# idling in the title menu, or (with --play) in a game with the fire key held.
#   scripts/measure_cpu.sh [--play] [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=title
if [[ ${1:-} == --play ]]; then
    mode=play
    shift
fi
seconds=${1:-10}
source "$root/tests/e2e/lib/harness.bash" "$root/build/game" "$root/build"
start_xvfb
start_game
wait_for "the title does not show 'Start'" title_shows Start
if [[ $mode == play ]]; then
    life_label() { count_above 20 10 10 40 8 0 0 255; }
    press_key_until Return life_label
    xdotool keydown k
fi
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
before=$(cpu)
sleep "$seconds"
after=$(cpu)
awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$seconds" \
    -v m="$mode" 'BEGIN { printf "%s: %.1f%% of one core over %d s\n", m, 100 * (a - b) / t / s, s }'
