#!/usr/bin/env bash
# Regenerates the README's screenshots from the real game on a private Xvfb:
# docs/title.png (the title menu) and docs/gameplay.png (a moment of play).
#   scripts/make_screenshots.sh        (after ./test or ./play has built build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/e2e/lib/harness.bash" "$root/build/game" "$root/build"
start_xvfb
start_game
wait_for "the title does not show 'Start'" title_shows Start
"$PROBE" grab "$root/docs/title.png"

# Start a game, fly forward a little, then fire and weave while the first waves arrive.
# The timings below are the flight itself; the game keeps its own pace whatever the load.
life_label() { count_above 20 10 10 40 8 0 0 255; }
press_key_until Return life_label
xdotool keydown d; sleep 1.2; xdotool keyup d
xdotool keydown k
for _ in 1 2 3; do
    xdotool keydown s; sleep 0.7; xdotool keyup s
    xdotool keydown w; sleep 0.7; xdotool keyup w
done
sleep 1.6
"$PROBE" grab "$root/docs/gameplay.png"
xdotool keyup k
press_key_until Escape title_shows Start
echo "wrote docs/title.png and docs/gameplay.png"
