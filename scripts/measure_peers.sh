#!/usr/bin/env bash
# Measures the game's cost per frame beside a lean peer, Debian's kobodeluxe (installed when
# missing), each in play with fire held, on one private Xvfb with openbox. Every program's
# sound is mixed and dropped at a card's pace: the game's to ALSA's null device (its period
# paced as scripts/measure_cpu.sh says), kobodeluxe's to SDL's dummy driver, since SDL's ALSA
# driver spins both of its threads at full speed on the null device, which never waits. In each round the programs take turns: kobodeluxe at its
# default 640x480, then the game in a window at each scale asked (and the same for another
# build of the game with --also). Each turn counts the frames the program presents over
# SECONDS with a uprobe on its present call (kobodeluxe: SDL_UpdateRects, one call a frame;
# the game: GameManager::present, or DisplayMode::present where the build inlined the
# first) and takes the CPU time of the program (all its threads)
# and of the X server over the same time. Prints every turn, each round's ratios to
# kobodeluxe (and of the largest scale to 1x), then medians (lowest-highest) over the rounds.
# A measurement, not a test: needs root for the uprobes (tracefs is mounted if it is not).
#   scripts/measure_peers.sh [--rounds N] [--seconds S] [--display WxH] [--scales "1 2"]
#                            [--also PROGRAM]
# --also takes another build of the game (an older commit's, say) into the same turns, on
# this build's data, named "also"; e.g. a 4x turn needs a display of 3840x2160:
#   scripts/measure_peers.sh --display 3840x2160 --scales "1 2 4"
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=5
seconds=20
display=1920x1080
scales="1 2"
also=""
while (($#)); do
    case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --scales) scales=$2; shift 2 ;;
    --also)
        [[ -x ${2:-} ]] || { echo "--also needs a program to run" >&2; exit 2; }
        also=$(realpath "$2")
        shift 2
        ;;
    *) echo "usage: scripts/measure_peers.sh [--rounds N] [--seconds S] [--display WxH]" \
        "[--scales LIST] [--also PROGRAM]" >&2; exit 2 ;;
    esac
done
[[ $(id -u) == 0 ]] || { echo "measure_peers.sh: uprobes need root" >&2; exit 2; }
[[ -x $root/build/game/korvash ]] || { echo "measure_peers.sh: build the game first (scripts/setup.sh)" >&2; exit 2; }
kobo=/usr/games/kobodl
if [[ ! -x $kobo ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q kobodeluxe >/dev/null
fi

source "$root/tests/e2e/lib/harness.bash" "$root/build/game" "$root/build"
# Sound to the null device, for the game and the peer alike.
printf 'pcm.!default { type null }\n' > "$HOME/.asoundrc"

tracing=/sys/kernel/tracing
[[ -e $tracing/uprobe_events ]] || mount -t tracefs nodev "$tracing"
group=korvash_peers_$$
probes=()
remove_probes() {
    [[ -d $tracing/events/$group ]] && echo 0 > "$tracing/events/$group/enable"
    for probe in "${probes[@]}"; do
        echo "-:$group/$probe" >> "$tracing/uprobe_events"
    done
}
trap 'status=$?; set +e; remove_probes; (exit $status); cleanup' EXIT

# file_offset FILE SYMBOL...: where the first of the SYMBOLs that FILE has lies in it, as a
# uprobe names it.
file_offset() {
    local file=$1 address="" symbol
    shift
    for symbol in "$@"; do
        address=$( (nm --defined-only "$file" 2>/dev/null; nm -D --defined-only "$file") |
            awk -v s="$symbol" '$3 == s { print $1; exit }')
        [[ -n $address ]] && break
    done
    [[ -n $address ]] || fail "none of $* in $file"
    readelf -lW "$file" | awk '$1 == "LOAD" { print $2, $3, $5 }' | while read -r offset vaddr size; do
        if ((0x$address >= vaddr && 0x$address < vaddr + size)); then
            printf '0x%x\n' $((0x$address - vaddr + offset))
        fi
    done
}
# add_probe NAME FILE SYMBOL...: counts the calls of the first SYMBOL FILE has as event NAME.
add_probe() {
    local name=$1 file=$2 offset
    shift 2
    offset=$(file_offset "$file" "$@")
    echo "p:$group/$name $file:$offset" >> "$tracing/uprobe_events"
    probes+=("$name")
    echo 1 > "$tracing/events/$group/$name/enable"
}
hits() { awk -v e="$1" '$2 == e { print $3 }' "$tracing/uprobe_profile"; }
# CPU time of every thread of a process, in nanoseconds.
cpu_of() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }

# A folder like the game's with its own program: the library reads allegro.cfg from there.
# The sound is paced as a card would take it (scripts/measure_cpu.sh says why).
game_folder() {
    local folder="$WORK/$1" program=$2
    mkdir "$folder"
    for entry in "$GAME_DIR"/*; do
        ln -s "$entry" "$folder/"
    done
    rm "$folder/korvash" "$folder/allegro.cfg"
    cp "$program" "$folder/korvash"
    sed -e 's/^\[sound\]$/&\nalsa_fragsize = 441/' "$GAME_DIR/allegro.cfg" > "$folder/allegro.cfg"
}
present=(_ZN11GameManager7presentEv _ZN11DisplayMode7presentEP6BITMAP)
builds=(game)
game_folder game "$GAME_DIR/korvash"
add_probe game "$WORK/game/korvash" "${present[@]}"
if [[ -n $also ]]; then
    builds+=(also)
    game_folder also "$also"
    add_probe also "$WORK/also/korvash" "${present[@]}"
fi
sdl=$(ldd "$kobo" | awk '/libSDL-1.2/ { print $3 }')
add_probe kobodeluxe "$(readlink -f "$sdl")" SDL_UpdateRects

start_xvfb "$display"
xset r off
start_window_manager

# "X Y" of a window's inside on the root.
window_origin() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" | head -n1) || return 1
    xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        END { print x, y }'
}

# measure NAME PID PROBE: counts PROBE's calls and the CPU of PID and of the X server over
# the measured seconds; appends "NAME frames/s game-ms/frame game+X-ms/frame" to the turns.
measure() {
    local name=$1 pid=$2 probe=$3 frames0 game0 server0 frames game server
    frames0=$(hits "$probe")
    game0=$(cpu_of "$pid")
    server0=$(cpu_of "$XVFB_PID")
    sleep "$seconds"
    frames=$(($(hits "$probe") - frames0))
    game=$(($(cpu_of "$pid") - game0))
    server=$(($(cpu_of "$XVFB_PID") - server0))
    ((frames > 0)) || fail "$name presented no frame"
    awk -v n="$name" -v f="$frames" -v g="$game" -v x="$server" -v s="$seconds" -v r="$round" 'BEGIN {
        printf "%d %s %.1f %.3f %.3f\n", r, n, f / s, g / f / 1e6, (g + x) / f / 1e6 }' |
        tee -a "$WORK/turns" | awk '{ printf "round %d  %-14s %6.1f frames/s  game %.3f ms/frame  game + X %.3f ms/frame\n", $1, $2, $3, $4, $5 }'
}

kobo_turn() {
    (cd "$WORK" && SDL_AUDIODRIVER=dummy exec "$kobo" -always_fire -countdown 0) \
        >> "$WORK/kobo.log" 2>&1 &
    local pid=$!
    poll "$WAIT_SECONDS" xdotool search --onlyvisible --name "^Kobo Deluxe" >/dev/null ||
        fail "kobodeluxe's window did not appear"
    # The intro, the main menu's "Start Game!", the skill level: then play.
    sleep 2
    for _ in 1 2 3; do
        xdotool key Return
        sleep 1.5
    done
    kill -0 "$pid" 2>/dev/null || fail "kobodeluxe ended: $(tail -n 5 "$WORK/kobo.log")"
    measure kobodeluxe "$pid" kobodeluxe
    stop_process "$pid"
    wait "$pid" 2>/dev/null || true
}

game_turn() {
    local build=$1 scale=$2 x y
    GAME_DIR="$WORK/$build"
    start_game --scale "$scale"
    wait_for "no title at ${scale}x" eval 'read -r x y < <(window_origin "^Korvash$") &&
        count_above 20 $((x + 280 * scale)) $((y + 240 * scale)) $((80 * scale)) $((8 * scale)) 255 255 255'
    # In play once the blue "Life: " label shows.
    life() { count_above 20 $((x + 10 * scale)) $((y + 10 * scale)) $((40 * scale)) $((8 * scale)) 0 0 255; }
    press_key_until Return life
    xdotool keydown k
    measure "$build-${scale}x" "$GAME_PID" "$build"
    xdotool keyup k
    stop_process "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

: > "$WORK/turns"
names=(kobodeluxe)
for build in "${builds[@]}"; do
    for scale in $scales; do
        names+=("$build-${scale}x")
    done
done
largest=$(tr ' ' '\n' <<< "$scales" | sort -n | tail -n1)
for round in $(seq "$rounds"); do
    kobo_turn
    for build in "${builds[@]}"; do
        for scale in $scales; do
            game_turn "$build" "$scale"
        done
    done
    # This round's ratios to kobodeluxe, per frame, and of the largest scale to 1x.
    awk -v r="$round" -v l="$largest" '$1 == r { g[$2] = $4; t[$2] = $5 }
        END {
            for (n in g) if (n != "kobodeluxe") {
                printf "round %d  %-14s / kobodeluxe: game %.2f, game + X %.2f", r, n, g[n] / g["kobodeluxe"], t[n] / t["kobodeluxe"]
                split(n, p, "-")
                if (p[2] == l "x" && l != 1 && ((p[1] "-1x") in t)) printf "; %s / 1x, game + X %.2f", p[2], t[n] / t[p[1] "-1x"]
                printf "\n"
            }
        }' "$WORK/turns" | sort -k3 | tee -a "$WORK/ratios"
done

# median (lowest-highest) of the numbers on standard input.
spread() {
    sort -g | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.3g (%.3g-%.3g)", m, v[1], v[NR] }'
}
echo
echo "medians (lowest-highest) over $rounds rounds of $seconds s on $display:"
echo "| program, window | frames/s | game, ms CPU per frame | game + X server |"
echo "|---|---|---|---|"
for name in "${names[@]}"; do
    column() { awk -v n="$name" -v c="$1" '$2 == n { print $c }' "$WORK/turns" | spread; }
    echo "| $name | $(column 3) | $(column 4) | $(column 5) |"
done
echo
echo "ratios per frame (medians, lowest-highest):"
for name in "${names[@]:1}"; do
    ratio() { awk -v n="$name" -v c="$1" '$3 == n { gsub(/[,;]/, "", $c); print $c }' "$WORK/ratios" | spread; }
    line="$name / kobodeluxe: game $(ratio 7), game + X $(ratio 11)"
    if grep -q "$name .*/ 1x" "$WORK/ratios"; then
        line+="; ${largest}x / 1x, game + X $(ratio 18)"
    fi
    echo "$line"
done
