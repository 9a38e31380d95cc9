# The keys of play as the game takes and shows them. What a key press became is read from
# the game's recording (--record), its own record of the keys it took in each tick, rather
# than from the ship on the screen. Needs harness.bash.

# hint_shows TEXT: the title's key hint, in its colour and row, reads TEXT (what the screen
# shows instead is left in $WORK/hint.txt).
hint_shows() { "$BUILD_DIR/tests/textprobe" 0 284 255 214 120 "$1" >"$WORK/hint.txt"; }

# The keys held in the last tick of the latest game in RECORDING, as its letters (W A S D K
# for up, left, down, right and fire, E for Escape).
last_keys() { awk '/^ticks /{on=1; next} on && /^(end|digests)$/{exit} on {k=$2} END{print k}' "$1"; }
# The recording has been saved since the game began (a game's keys are saved as it ends).
saved_since() { [[ -s $1 && $1 -nt $WORK/game_began ]]; }

# play_holding RECORDING KEY...: from the title, a game in which KEYs (xdotool names) are
# pressed and then Escape, so the game's last tick holds whatever the KEYs stand for, and
# Escape. Prints that tick's letters.
play_holding() {
    local recording=$1 k
    shift
    press_key_until Return playing
    touch "$WORK/game_began"
    for k in "$@"; do xdotool keydown "$k"; done
    xdotool keydown Escape
    wait_for "the title after Escape" on_title
    xdotool keyup Escape
    for k in "$@"; do xdotool keyup "$k"; done
    wait_for "the recording of the game" saved_since "$recording"
    last_keys "$recording"
}
