# Shared set-up for the end-to-end scripts: a private Xvfb, a private HOME whose ALSA
# configuration swallows the audio, and a stand-in xmessage that records message boxes
# and presses OK (exit 101) instead of waiting for a person.
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
BUILD_DIR=$(cd "$2" && pwd)
PROBE="$BUILD_DIR/tests/screenprobe"
WORK=$(mktemp -d)
XVFB_PID=""
GAME_PID=""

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
    [[ -n $XVFB_PID ]] && stop_process "$XVFB_PID"
    rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$WORK/home" "$WORK/bin"
cat > "$WORK/home/.asoundrc" <<'ASOUND'
pcm.!default { type file; slave.pcm "nullsink"; file "out.raw"; format "raw" }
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
export PATH="$WORK/bin:$PATH"
: > "$WORK/messages.log"
# Sanitizer builds: library allocations held until exit are not ours to report.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

start_xvfb() {
    exec 9> "$WORK/display"
    Xvfb -displayfd 9 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s $WORK/display ]] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$WORK/display")"
}

# Starts the game from its folder; waits until its window is mapped. In sanitizer builds
# the game's exit-time leak check is off here: the sound driver modules the library
# unloads at exit leave allocations no tool can attribute; the unit tests and valgrind
# runs check the game's own code for leaks.
start_game() {
    (cd "$GAME_DIR" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec ./korvash) \
        >> "$WORK/game.log" 2>&1 &
    GAME_PID=$!
    for _ in $(seq 200); do
        if xdotool search --onlyvisible --name "^Korvash$" >/dev/null 2>&1; then
            sleep 0.3
            return 0
        fi
        sleep 0.05
    done
    echo "the game window did not appear" >&2
    return 1
}

# Holds a key for a few ticks of the game (the game reads key states once per 10 ms tick).
press() {
    xdotool keydown "$1"
    sleep 0.08
    xdotool keyup "$1"
    sleep 0.25
}

count_colour() { "$PROBE" count "$@"; }

# After Enter on "Quit": the game must end by itself with status 0, having shown no
# message box on the way.
expect_clean_quit() {
    for _ in $(seq 300); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$GAME_PID" 2>/dev/null; then fail "Quit did not end the game"; fi
    local status
    set +e
    wait "$GAME_PID"
    status=$?
    set -e
    GAME_PID=""
    [[ $status == 0 ]] || fail "Quit ended with status $status"
    [[ ! -s $WORK/messages.log ]] || fail "unexpected message: $(cat "$WORK/messages.log")"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
