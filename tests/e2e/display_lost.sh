# The X server going away under the game (a log-out, a crashed server) at the title, in play
# and paused: the game in progress is saved and verifies, one line says the display was lost,
# and the program ends by itself with status 1, without hanging or crashing.
source "$(dirname "$0")/lib/harness.bash"
EARLIER="korvash-replay 1 (an earlier game, kept as it was)"
paused_shown() { (($(count_colour 247 220 146 26 255 255 255) > 500)); }

# lose_display_at WHERE: kills the display once the game has reached WHERE (title, play,
# paused) with a recording going to a file that holds an earlier game.
lose_display_at() {
    local where=$1 file=$WORK/$1.kvr lost_at
    printf '%s\n' "$EARLIER" > "$file"
    : > "$WORK/game.log"
    start_xvfb
    start_game --record "$file"
    if [[ $where != title ]]; then
        press_key_until Return playing
        hold_fire_for 1
    fi
    [[ $where == paused ]] && press_key_until p paused_shown
    lost_at=$(now_us)
    kill -KILL "$XVFB_PID"
    XVFB_PID=""
    wait_for_exit
    echo "$where: ended $((($(now_us) - lost_at) / 1000)) ms after the display, status $GAME_STATUS"
    [[ $GAME_STATUS == 1 ]] || fail "$where: status $GAME_STATUS, expected 1"
    local said
    said=$(grep -c "^korvash: the connection to the X display \"$DISPLAY\" was lost$" "$WORK/game.log" || true)
    [[ $said == 1 ]] || fail "$where: $said lines about the lost display: $(grep -v '^ALSA' "$WORK/game.log")"
    if [[ $where == title ]]; then
        [[ $(cat "$file") == "$EARLIER" ]] || fail "title: the earlier game was overwritten"
    else
        (cd "$GAME_DIR" && ./korvash --verify "$file" > /dev/null) ||
            fail "$where: the game in progress was not saved whole"
    fi
    unset DISPLAY
}
lose_display_at title
lose_display_at play
lose_display_at paused
echo "display loss tests passed"
