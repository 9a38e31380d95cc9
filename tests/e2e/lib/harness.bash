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

cleanup() {
    [[ -n $GAME_PID ]] && kill "$GAME_PID" 2>/dev/null || true
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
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

# Starts the game from its folder; waits until its window is mapped.
start_game() {
    (cd "$GAME_DIR" && exec ./korvash) &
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

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
