#!/usr/bin/env bash
# Times the game's ticks around the songs it starts during play: replays the golden game that
# kills the boss (tests/replays/stage_clear.kvr) at the game's speed on a private Xvfb, with
# tools/ticktimer noting the time of every frame presented and every song started, and prints
# the median and the longest gap between two frames over the game and, for each song start
# (the stage song, the boss's song, the fanfare), the gap of the tick that started it and the
# longest gap in the second after it.
#   scripts/measure_song_switch.sh [--also PROGRAM] [build dir]
# --also PROGRAM replays with another build's game program (an older commit's, say) on this
# build's data as well, for a before and after from one run. The sound goes to ALSA's null
# device in periods of 10 ms, as for a sound card (see scripts/measure_cpu.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
also=""
if [[ ${1:-} == --also ]]; then
    [[ $# -ge 2 && -x $2 ]] || { echo "--also needs a program to run" >&2; exit 2; }
    also=$(realpath "$2")
    shift 2
fi
build=$(cd "${1:-$root/build}" && pwd)
timer="$build/tools/korvash_ticktimer.so"
[[ -x $build/game/korvash && -f $timer ]] ||
    { echo "build the game and the timer first: cmake --build --preset release --target korvash korvash_ticktimer" >&2; exit 2; }
source "$root/tests/e2e/lib/harness.bash" "$build/game" "$build"
printf 'pcm.!default { type null }\n' > "$HOME/.asoundrc"
start_xvfb

# name program: replays the game with `program` from a folder like the game's, its sound paced.
measure() {
    local name=$1 program=$2 folder="$WORK/$1"
    mkdir "$folder"
    for entry in "$build/game"/*; do
        ln -s "$entry" "$folder/"
    done
    rm "$folder/korvash" "$folder/allegro.cfg"
    cp "$program" "$folder/korvash"
    sed -e 's/^\[sound\]$/&\nalsa_fragsize = 441/' "$build/game/allegro.cfg" > "$folder/allegro.cfg"
    (cd "$folder" && KORVASH_TICK_LOG="$WORK/$name.log" LD_PRELOAD="$timer" \
        timeout 600 ./korvash --replay "$root/tests/replays/stage_clear.kvr") >"$WORK/$name.out" 2>&1 ||
        { grep -v '^ALSA lib' "$WORK/$name.out" >&2; fail "$name: the replay failed"; }
    local median
    median=$(awk '$1 == "frame" { if (seen) print $2 - last; last = $2; seen = 1 }' "$WORK/$name.log" |
        sort -n | awk '{ gap[NR] = $1 } END { print gap[int((NR + 1) / 2)] }')
    awk -v name="$name" -v median="$median" '
        $1 == "frame" { frame[++frames] = $2 }
        $1 == "song" { song[++songs] = $2 }
        END {
            worst = 0
            for (i = 2; i <= frames; i++) if (frame[i] - frame[i - 1] > worst) worst = frame[i] - frame[i - 1]
            printf "%-8s %d frames, median gap %.1f ms, longest anywhere %.1f ms\n", name, frames,
                median / 1000, worst / 1000
            split("stage boss fanfare", what, " ")
            for (s = 1; s <= songs; s++) {
                longest = 0
                own = 0
                for (i = 2; i <= frames; i++) {
                    if (frame[i] > song[s] && frame[i - 1] <= song[s] + 1000000) {
                        g = frame[i] - frame[i - 1]
                        if (g > longest) longest = g
                        if (frame[i - 1] <= song[s]) own = g
                    }
                }
                printf "%-8s %-8s song at %6.2f s: its tick %6.1f ms, longest in the second " \
                    "after %6.1f ms (%.1f x the median)\n", name, (s in what ? what[s] : "song " s),
                    (song[s] - frame[1]) / 1e6, own / 1000, longest / 1000, longest / median
            }
        }' "$WORK/$name.log"
}

measure game "$build/game/korvash"
if [[ -n $also ]]; then
    measure also "$also"
fi
