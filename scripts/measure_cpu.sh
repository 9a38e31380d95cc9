#!/usr/bin/env bash
# Measures the game's CPU use on a private Xvfb, from its CPU time in /proc over a window:
# idling in the title menu, or (with --play) in a game with the fire key held.
#   scripts/measure_cpu.sh [--play] [seconds]
# With --compare, runs the bare loop of benchmarks/bare_loop.cpp (the floor for a game of
# this size) and, in turns, the game, each turn in a fresh game with fire and left held; every
# turn measures the game and the bare loop over the same window of time. Prints each turn,
# then the medians and the game's CPU as a multiple of the bare loop's. --no-sound turns
# the games' sound drivers off, to tell drawing from sound; --silent-too takes the game
# with its sound off into the same turns as well ("game-silent"), so that one run tells
# what the sound costs. --also PROGRAM takes one more
# game program into the turns, under the name "also" (another build of the game, an older
# commit's say, run on this build's data), for a before and after from one run.
#   scripts/measure_cpu.sh --compare [--no-sound | --silent-too] [--also PROGRAM]
#                          [rounds] [seconds]
# With --scales, runs the game on a 3840x2160 display in windows of scale 1, 2, 3 and 4 in
# turns: each turn times the start up to the first frame of the title, then measures the
# CPU of the game and of the X server in play; prints each turn, the medians and each
# scale's CPU as a multiple of scale 1's.
#   scripts/measure_cpu.sh --scales [rounds] [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=title
if [[ ${1:-} == --play ]]; then
    mode=play
    shift
elif [[ ${1:-} == --compare ]]; then
    mode=compare
    shift
elif [[ ${1:-} == --scales ]]; then
    mode=scales
    shift
fi
sound=on
silent_too=no
also=""
while [[ $mode == compare && ${1:-} == --* ]]; do
    case $1 in
    --no-sound) sound=off; shift ;;
    --silent-too) silent_too=yes; shift ;;
    --also)
        [[ $# -ge 2 && -x $2 ]] || { echo "--also needs a program to run" >&2; exit 2; }
        also=$(realpath "$2")
        shift 2
        ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done
if [[ $mode == compare || $mode == scales ]]; then
    rounds=${1:-5}
    seconds=${2:-8}
else
    seconds=${1:-10}
fi
source "$root/tests/e2e/lib/harness.bash" "$root/build/game" "$root/build"
# The harness writes the game's audio to a file for the tests to read; a player's sound card
# takes it without that. The null device swallows it, so the file system's work is not
# counted as the game's.
printf 'pcm.!default { type null }\n' > "$HOME/.asoundrc"
# A sound card takes 44,100 frames a second and the library mixes a period whenever the card
# has room for one. The null device always has room, so the library mixes one period each
# time its background thread runs, every 10 ms: with its own period of 1,024 frames, 2.3
# times as much sound as a card plays, and the mixer's CPU with it. A period of 441 frames
# (10 ms of sound) makes that the 44,100 frames a second a card takes.
PACED_PERIOD=441
# CPU time of every thread of the process, in nanoseconds (the scheduler's own count: the
# clock ticks of /proc/PID/stat are 10 ms, a few per cent of what a game of this size uses
# in a turn).
per_second=1000000000
cpu_of() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
cpu() { cpu_of "$GAME_PID"; }

# play_and_stop PID: a second into play, holds fire and left for the measured seconds, then
# ends the game; sets game_used and other_used to the CPU time (ns) the game and process PID
# took meanwhile.
play_and_stop() {
    sleep 1
    xdotool keydown a k
    local game_before other_before
    game_before=$(cpu)
    other_before=$(cpu_of "$1")
    sleep "$seconds"
    game_used=$(($(cpu) - game_before))
    other_used=$(($(cpu_of "$1") - other_before))
    xdotool keyup a k
    stop_process "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

# A folder like the game's, with its own program and settings: the library reads
# allegro.cfg from the folder of the program it runs. The settings are the game's, with the
# sound paced as above, or off.
built_game="$GAME_DIR"
game_folder() {
    local folder="$WORK/$1" program=$2 sound=${3:-$sound}
    mkdir "$folder"
    for entry in "$built_game"/*; do
        ln -s "$entry" "$folder/"
    done
    rm "$folder/korvash" "$folder/allegro.cfg"
    cp "$program" "$folder/korvash"
    if [[ $sound == off ]]; then
        sed -e 's/^midi_card *=.*/midi_card = 0/' \
            -e 's/^\[sound\]$/&\ndigi_card = 0/' "$built_game/allegro.cfg" > "$folder/allegro.cfg"
    else
        sed -e "s/^\\[sound\\]\$/&\\nalsa_fragsize = $PACED_PERIOD/" \
            "$built_game/allegro.cfg" > "$folder/allegro.cfg"
    fi
}

if [[ $mode == compare ]]; then
    bare="$root/build/benchmarks/korvash_bare_loop"
    [[ -x $bare ]] || fail "build the bare loop first: cmake --build --preset release --target korvash_bare_loop"
    names=(game)
    game_folder game "$built_game/korvash"
    if [[ $silent_too == yes && $sound == on ]]; then
        names+=(game-silent)
        game_folder game-silent "$built_game/korvash" off
    fi
    if [[ -n $also ]]; then
        names+=(also)
        game_folder also "$also"
    fi

    start_xvfb
    # The bare loop first: each game's window then lies on top, under the pointer, and takes
    # the keys.
    # Beside the game's allegro.cfg, so that it opens the same graphics driver.
    mkdir "$WORK/bare"
    cp "$bare" "$built_game/allegro.cfg" "$WORK/bare/"
    (cd "$built_game" && exec "$WORK/bare/korvash_bare_loop") >> "$WORK/bare.log" 2>&1 &
    BARE_PID=$!
    # The library reports the end by a signal and aborts; that is the expected end here. The
    # trap runs under errexit: without `set +e` that status would end it before cleanup, and
    # the display server and work folder would outlive the script.
    trap 'status=$?; set +e; stop_process "$BARE_PID"; wait "$BARE_PID" 2>/dev/null; (exit $status); cleanup' EXIT
    for _ in $(seq 600); do
        xdotool search --onlyvisible --name "^Korvash bare loop$" >/dev/null 2>&1 && break
        kill -0 "$BARE_PID" 2>/dev/null || fail "the bare loop ended: $(cat "$WORK/bare.log")"
        sleep 0.05
    done
    xdotool search --onlyvisible --name "^Korvash bare loop$" >/dev/null 2>&1 ||
        fail "the bare loop's window did not appear"

    declare -A cpu_game cpu_bare ratio
    for round in $(seq "$rounds"); do
        for name in "${names[@]}"; do
            GAME_DIR="$WORK/$name"
            start_game
            xdotool search --onlyvisible --name "^Korvash$" windowraise
            press Return
            # In play once the blue "Life: " label shows.
            for _ in $(seq 200); do
                (($(count_colour 10 10 40 8 0 0 255) > 20)) && break
                sleep 0.05
            done
            (($(count_colour 10 10 40 8 0 0 255) > 20)) || fail "$name did not start a game"
            play_and_stop "$BARE_PID"
            read -r g b q < <(awk -v g="$game_used" -v b="$other_used" -v t="$per_second" \
                -v s="$seconds" 'BEGIN {
                    printf "%.2f %.2f %.3f\n", 100 * g / t / s, 100 * b / t / s, (b > 0 ? g / b : 0) }')
            cpu_game[$name]+="$g "
            cpu_bare[$name]+="$b "
            ratio[$name]+="$q "
            echo "round $round, $name: game $g%, bare loop $b% of one core, ratio $q"
        done
    done
    median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END {
        print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
    for name in "${names[@]}"; do
        [[ $name == game-silent ]] && heard=off || heard=$sound
        echo "$name: medians over $rounds turns of $seconds s in play (sound $heard):" \
            "game $(median <<< "${cpu_game[$name]}")%," \
            "bare loop $(median <<< "${cpu_bare[$name]}")%," \
            "game / bare loop $(median <<< "${ratio[$name]}")"
    done
    exit 0
fi

if [[ $mode == scales ]]; then
    game_folder game "$built_game/korvash"
    GAME_DIR="$WORK/game"
    start_xvfb 3840x2160
    # The title's item (white) and play's "Life: " label (blue), where a window at the
    # display's corner shows them at scale $1.
    title_at() { count_above 20 $((280 * $1)) $((240 * $1)) $((80 * $1)) $((8 * $1)) 255 255 255; }
    life_at() { count_above 20 $((10 * $1)) $((10 * $1)) $((40 * $1)) $((8 * $1)) 0 0 255; }
    declare -A cpu_game cpu_server first_frame
    for round in $(seq "$rounds"); do
        for scale in 1 2 3 4; do
            started=$(now_us)
            launch_from_folder --scale "$scale"
            until title_at "$scale"; do
                game_running || fail "the game at scale $scale ended: $(tail -n 5 "$WORK/game.log")"
                (($(now_us) - started < WAIT_SECONDS * 1000000)) ||
                    fail "no title at scale $scale"
                sleep 0.01
            done
            first=$(((($(now_us) - started) + 500) / 1000))
            # No window manager: the keys go to the window under the pointer.
            xdotool mousemove 20 20
            press_key_until Return life_at "$scale"
            play_and_stop "$XVFB_PID"
            read -r g x < <(awk -v g="$game_used" -v x="$other_used" -v t="$per_second" \
                -v s="$seconds" 'BEGIN { printf "%.2f %.2f\n", 100 * g / t / s, 100 * x / t / s }')
            cpu_game[$scale]+="$g "
            cpu_server[$scale]+="$x "
            first_frame[$scale]+="$first "
            echo "round $round, scale $scale: first frame after $first ms;" \
                "in play game $g%, X server $x% of one core"
        done
    done
    median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END {
        print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
    game1=$(median <<< "${cpu_game[1]}")
    server1=$(median <<< "${cpu_server[1]}")
    for scale in 1 2 3 4; do
        g=$(median <<< "${cpu_game[$scale]}")
        x=$(median <<< "${cpu_server[$scale]}")
        awk -v n="$scale" -v g="$g" -v x="$x" -v g1="$game1" -v x1="$server1" \
            -v f="$(median <<< "${first_frame[$scale]}")" -v r="$rounds" -v s="$seconds" 'BEGIN {
            printf "scale %d: medians over %d turns of %d s in play: game %.2f%% (%.2fx scale 1),", n, r, s, g, (g1 > 0 ? g / g1 : 0)
            printf " X server %.2f%% (%.2fx scale 1); first frame after %d ms\n", x, (x1 > 0 ? x / x1 : 0), f }'
    done
    exit 0
fi

game_folder game "$built_game/korvash"
GAME_DIR="$WORK/game"
start_xvfb
start_game
wait_for "the title does not show 'Start'" title_shows Start
if [[ $mode == play ]]; then
    life_label() { count_above 20 10 10 40 8 0 0 255; }
    press_key_until Return life_label
    xdotool keydown k
fi
before=$(cpu)
sleep "$seconds"
after=$(cpu)
awk -v a="$after" -v b="$before" -v t="$per_second" -v s="$seconds" \
    -v m="$mode" 'BEGIN { printf "%s: %.1f%% of one core over %d s\n", m, 100 * (a - b) / t / s, s }'
