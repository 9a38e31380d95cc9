#!/usr/bin/env bash
# Measures attract mode's CPU against the title's, on a private Xvfb with private data
# folders (the hall of fame is empty, so attract mode plays the demo game shipped with the
# data): the title idling, then the hall of fame's page, then the demo game, each over the
# same number of seconds, from the process's CPU time in /proc.
#   scripts/measure_attract.sh [seconds]     (5 when not given; the page shows for 8 s)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
source "$root/tests/e2e/lib/harness.bash" "$root/build/game" "$root/build"
printf 'pcm.!default { type null }\n' > "$HOME/.asoundrc"
cpu_of() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
# measure LABEL: the game's CPU over the next `seconds`, as a share of one core.
measure() {
    local before after
    before=$(cpu_of "$GAME_PID")
    sleep "$seconds"
    after=$(cpu_of "$GAME_PID")
    awk -v used=$((after - before)) -v s="$seconds" -v what="$1" \
        'BEGIN { printf "%-22s %5.1f %% of a core\n", what, used / (s * 1e7) }'
}
table_page() { count_above 200000 0 100 640 380 0 0 0 && ! playing; }

start_xvfb
start_game
wait_for "no title" on_title
sleep 1
measure "title, idle"
select_item Quit
press_key_until Return game_ended
wait_for_exit

KORVASH_ATTRACT_IDLE_TICKS=100 start_game
wait_for "no hall of fame page" table_page
measure "attract: the table"
wait_for "no demo game" playing
measure "attract: the demo game"
press_key_until Return on_title
select_item Quit
press_key_until Return game_ended
wait_for_exit
