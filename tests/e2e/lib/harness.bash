# Shared set-up for the end-to-end scripts: a private Xvfb (a display number of its own), a
# private HOME and XDG folders, an ALSA configuration that swallows the audio into the
# test's own folder, and a stand-in xmessage that
# records message boxes and presses OK (exit 101) instead of waiting for a person.
#
# Busy machines are the rule: every check waits for what it expects (polling, with a
# time-out of at least 10 s) instead of sleeping a fixed time and looking once.
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
BUILD_DIR=$(cd "$2" && pwd)
PROBE="$BUILD_DIR/tests/screenprobe"
WORK=$(mktemp -d)
XVFB_PID=""
WM_PID=""
GAME_PID=""
GAME_STATUS=""
# Where the game's 640x480 picture starts on the display: at the corner in a window; a game
# in full screen on the 800x600 display shows it centred, from (80, 60).
SCREEN_DX=0
SCREEN_DY=0
# Seconds any single wait may take before the test fails; generous, for loaded machines.
WAIT_SECONDS=${KORVASH_E2E_WAIT:-30}

stop_process() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 40); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null || true
}

cleanup() {
    local status=$?
    if ((status != 0)) && [[ -s $WORK/game.log ]]; then
        echo "--- game output ---" >&2
        grep -v '^ALSA lib' "$WORK/game.log" | tail -n 40 >&2 || true
    fi
    [[ -n $GAME_PID ]] && stop_process "$GAME_PID"
    [[ -n $WM_PID ]] && stop_process "$WM_PID"
    [[ -n $XVFB_PID ]] && stop_process "$XVFB_PID"
    rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$WORK/home" "$WORK/bin"
# The capture file is named with its full path: the game runs from its own folder, and a
# relative name would put the capture there.
AUDIO_CAPTURE="$WORK/out.raw"
cat > "$WORK/home/.asoundrc" <<ASOUND
pcm.!default { type file; slave.pcm "nullsink"; file "$AUDIO_CAPTURE"; format "raw" }
pcm.nullsink { type null }
ASOUND
cat > "$WORK/bin/xmessage" <<XMSG
#!/bin/sh
for last; do :; done
printf '%s\n' "\$last" >> "$WORK/messages.log"
exit 101
XMSG
chmod +x "$WORK/bin/xmessage"
export HOME="$WORK/home"
# The user's folders too, so that a player's files, a window manager's settings and caches
# stay in this test's own folder, apart from the player's and from the tests beside it.
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" \
    XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Attract mode waits for 20 s without a key; no test but the one about it idles that long on
# purpose, and none of the others must find it running. That test sets a shorter time.
export KORVASH_ATTRACT_IDLE_TICKS=${KORVASH_ATTRACT_IDLE_TICKS:-1000000000}
export PATH="$WORK/bin:$PATH"
: > "$WORK/messages.log"
# Sanitizer builds: library allocations held until exit are not ours to report.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Microseconds since the epoch.
now_us() {
    local t=$EPOCHREALTIME
    echo $((10#${t/./}))
}

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds (status 0) or SECONDS
# have passed; returns 1 on time-out.
poll() {
    local deadline=$(($(now_us) + $1 * 1000000))
    shift
    while ! "$@"; do
        (($(now_us) < deadline)) || return 1
        sleep 0.05
    done
}

# wait_for WHAT COMMAND...: polls COMMAND for WAIT_SECONDS; fails the test naming WHAT and
# what the screen shows by then.
wait_for() {
    local what=$1
    shift
    poll "$WAIT_SECONDS" "$@" || fail "$what (waited ${WAIT_SECONDS} s; $(describe_screen))"
}

# A line about the screen for failure messages.
describe_screen() {
    [[ -n ${DISPLAY:-} ]] || return 0
    echo "screen: title item '$(title_item)'," \
        "$(count_colour 0 0 640 480 255 255 255 2>/dev/null) white pixels," \
        "$(count_colour 10 10 40 8 0 0 255 2>/dev/null) blue label pixels"
}

# start_xvfb [WIDTHxHEIGHT [DEPTH [XVFB_ARGUMENT...]]]: a display of that size (800x600 when
# not given) at DEPTH bits (24 when not given), started with any further arguments.
start_xvfb() {
    exec 9> "$WORK/display"
    # -noreset: without it the server resets whenever its last client leaves (a probe, a game
    # that ended), and a client connecting during the reset is refused.
    Xvfb -displayfd 9 -screen 0 "${1:-800x600}x${2:-24}" -nolisten tcp -noreset "${@:3}" \
        >/dev/null 2>&1 &
    XVFB_PID=$!
    poll "$WAIT_SECONDS" test -s "$WORK/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    # The number is written once the server listens; a client's first round trip proves it.
    wait_for "Xvfb on $DISPLAY does not answer" display_answers
}
display_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }

# Ends the display (and a window manager on it), for a test that needs another.
stop_xvfb() {
    [[ -n $WM_PID ]] && stop_process "$WM_PID"
    [[ -n $XVFB_PID ]] && stop_process "$XVFB_PID"
    WM_PID=""
    XVFB_PID=""
    unset DISPLAY
}

# Starts openbox on the display and waits until it manages it (EWMH names it on the root).
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    wait_for "openbox did not take the display" window_manager_running
}
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

game_running() { [[ -n $GAME_PID ]] && kill -0 "$GAME_PID" 2>/dev/null; }
game_ended() { ! game_running; }

window_shown() {
    if ! game_running; then
        local answers="no longer answers"
        display_answers && answers="still answers"
        fail "the game ended before its window appeared (the display $DISPLAY $answers)"
    fi
    window_visible
}

# Waits until the game's window is mapped; the caller then waits for the picture it expects.
wait_for_window() { wait_for "the game window did not appear" window_shown; }

# Starts the game from its folder (with ARGS for the program) and waits for its window.
# In sanitizer builds the game's exit-time leak check is off here: the sound driver modules
# the library unloads at exit leave allocations no tool can attribute; the unit tests and
# valgrind runs check the game's own code for leaks.
start_game() { launch_game window_visible launch_from_folder "$@"; }
# start_game_until READY [ARGS...]: the same, waiting for READY (a command) instead.
start_game_until() {
    local ready=$1
    shift
    launch_game "$ready" launch_from_folder "$@"
}
launch_from_folder() {
    (cd "$GAME_DIR" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec ./korvash "$@") \
        >> "$WORK/game.log" 2>&1 &
    GAME_PID=$!
}

# launch_game READY LAUNCHER [ARGS...]: runs LAUNCHER with ARGS (a function that starts the
# game in the background, its output appended to game.log, and sets GAME_PID), then waits
# for READY. Seen on busy machines: the library could not open a display that had just
# answered another client ("no system driver available"): the server was resetting after
# that client left, which -noreset (start_xvfb) now prevents. Should it happen all the same,
# that is the test's display, not the game: the game is started once more. Any other early
# end is the game's and fails.
launch_game() {
    local ready=$1 launcher=$2 attempt logged
    shift 2
    for attempt in 1 2; do
        logged=$(stat -c %s "$WORK/game.log" 2>/dev/null || echo 0)
        "$launcher" "$@"
        poll "$WAIT_SECONDS" ready_or_end "$ready" || true
        if game_running || ((attempt == 2)) ||
            ! tail -c +$((logged + 1)) "$WORK/game.log" | grep -q "no system driver available"; then
            break
        fi
        echo "note: the library could not open $DISPLAY; starting the game once more" >&2
        wait_for "Xvfb on $DISPLAY does not answer" display_answers
    done
    if [[ $ready == window_visible ]]; then
        wait_for_window
    else
        wait_for "the game's first screen ($ready)" "$ready"
    fi
}
ready_or_end() { game_ended || "$1"; }
window_visible() { xdotool search --onlyvisible --name "^Korvash$" >/dev/null 2>&1; }

# press_key_until KEY COMMAND...: holds KEY for at least 100 ms and until COMMAND succeeds,
# so the game, which reads key states once per 10 ms tick, has seen it even when it was
# not scheduled for a while. Fails the test after WAIT_SECONDS.
press_key_until() {
    local key=$1
    shift
    local held_from
    held_from=$(now_us)
    xdotool keydown "$key"
    local seen=0
    if poll "$WAIT_SECONDS" held_long_and "$held_from" "$@"; then
        seen=1
    fi
    xdotool keyup "$key"
    ((seen)) || fail "pressing $key did not lead to: $* ($(describe_screen))"
}
held_long_and() {
    local since=$1
    shift
    (($(now_us) - since >= 100000)) && "$@"
}

# tap_key KEY: a 100 ms press in one xdotool call, for keys the game repeats while held
# (the title menu moves again 15 ticks later). Callers check the outcome and tap again
# when the game did not see it.
tap_key() { xdotool keydown "$1" sleep 0.1 keyup "$1"; }

# hold_fire_for SECONDS [LABEL]: holds the fire key for SECONDS of wall time, failing the
# test (its message starting with LABEL) if the game ends meanwhile.
hold_fire_for() {
    local until=$(($(now_us) + $1 * 1000000))
    xdotool keydown k
    while (($(now_us) < until)); do
        game_running || {
            xdotool keyup k
            fail "${2:-}the game ended during play"
        }
        sleep 0.2
    done
    xdotool keyup k
}

# Waits until the game process has ended and sets GAME_STATUS to its exit status.
# Waits up to SECONDS (WAIT_SECONDS when not given).
wait_for_exit() {
    poll "${1:-$WAIT_SECONDS}" game_ended || fail "the game did not end within ${1:-$WAIT_SECONDS} s"
    set +e
    wait "$GAME_PID"
    GAME_STATUS=$?
    set -e
    GAME_PID=""
}

count_colour() { "$PROBE" count "$@"; }
# count_above N X Y W H R G B: more than N pixels of the rectangle have the colour.
count_above() {
    local n=$1
    shift
    (($(count_colour "$@") > n))
}
count_is() {
    local n=$1
    shift
    (($(count_colour "$@") == n))
}

# The title's item is written white on black (8x8 glyphs), centred on (320, 240). Which one
# shows is told by the width of its white glyph columns: "Quit" 4 characters, "Start" 5,
# "Credits" 7; prints Quit, Start, Credits or nothing.
title_item() {
    local first last
    read -r first last < <("$PROBE" columns $((284 + SCREEN_DX)) $((240 + SCREEN_DY)) 72 8 \
        255 255 255) || return 0
    [[ $first =~ ^[0-9]+$ && $last =~ ^[0-9]+$ ]] || return 0
    local width=$((last - first + 1))
    if ((width <= 35)); then
        echo Quit
    elif ((width <= 47)); then
        echo Start
    else
        echo Credits
    fi
}
title_shows() { [[ $(title_item) == "$1" ]]; }
on_title() { [[ -n $(title_item) ]]; }
# The heads-up band's "Current Weapon: ..." in white: play has begun.
playing() { (($(count_colour $((216 + SCREEN_DX)) $((10 + SCREEN_DY)) 208 8 255 255 255) > 100)); }
title_changed_from() { [[ $(title_item) != "$1" ]]; }

# Moves the title selection to ITEM with single taps of Up and Down, checking after each
# tap where it went: a tap the game missed is repeated, one it took twice is corrected.
MENU_ORDER=(Quit Credits Start) # Up moves right in this list, Down left
menu_index() {
    local i
    for i in "${!MENU_ORDER[@]}"; do
        [[ ${MENU_ORDER[$i]} == "$1" ]] && echo "$i" && return 0
    done
    echo -1
}
select_item() {
    local target=$1 deadline=$(($(now_us) + WAIT_SECONDS * 1000000))
    local current
    while current=$(title_item); [[ $current != "$target" ]]; do
        (($(now_us) < deadline)) || fail "the title did not reach '$target' ($(describe_screen))"
        local from to
        from=$(menu_index "$current")
        to=$(menu_index "$target")
        ((from >= 0)) || fail "no title item shown"
        if ((to > from)); then tap_key Up; else tap_key Down; fi
        poll 3 title_changed_from "$current" || true
    done
}

# After Enter on "Quit": the game must end by itself with status 0, having shown no
# message box on the way.
expect_clean_quit() {
    wait_for_exit
    [[ $GAME_STATUS == 0 ]] || fail "Quit ended with status $GAME_STATUS"
    [[ ! -s $WORK/messages.log ]] || fail "unexpected message: $(cat "$WORK/messages.log")"
}

# The former fixed-time press, for scripts written against it: a 100 ms hold, then a
# quarter second. Checks after it must still poll (wait_for); prefer press_key_until.
press() {
    tap_key "$1"
    sleep 0.25
}
