# The real game under Xvfb with --record and --replay: a game played with the keyboard is
# saved when it ends and verifies headless; watching it ends by itself when the recording
# does; Escape on the keyboard leaves a replay; a recording that cannot be saved leaves the
# game playable and says why on stderr.
source "$(dirname "$0")/lib/harness.bash"
start_xvfb


# Waits up to $1 seconds for the game to end by itself; fails unless its status is 0.
expect_exit() {
    wait_for_exit "$1"
    [[ $GAME_STATUS == 0 ]] || fail "the game ended with status $GAME_STATUS"
}

wait_for_file() {
    for _ in $(seq 200); do
        [[ -s $1 ]] && return 0
        sleep 0.05
    done
    fail "$1 was not written"
}

# Record: Start, fly right and fire for a second, Escape. The file appears when the game ends.
start_game --record "$WORK/game.kvr"
press_key_until Return playing
xdotool keydown d keydown k
sleep 1
xdotool keyup d keyup k
sleep 0.2
[[ ! -e $WORK/game.kvr ]] || fail "the recording was written before the game ended"
press_key_until Escape on_title
wait_for_file "$WORK/game.kvr"
select_item Quit
press_key_until Return game_ended
expect_clean_quit
grep -q "^[0-9]* DK$" "$WORK/game.kvr" || fail "no tick with D and K held: $(head -20 "$WORK/game.kvr")"
ticks=$(awk '$1 == "ticks" {print $2}' "$WORK/game.kvr")
(( ticks > 50 )) || fail "only $ticks ticks recorded"
(cd "$GAME_DIR" && ./korvash --verify "$WORK/game.kvr" > "$WORK/verify.out") ||
    fail "the recording does not verify"
grep -q "^final $((ticks - 1)) " "$WORK/verify.out" || fail "verify: $(cat "$WORK/verify.out")"

# Watch it: the window shows the game and the program ends with the recording.
start_game --replay "$WORK/game.kvr"
expect_exit $((ticks / 100 + WAIT_SECONDS))

# A recording of nothing held for 1000 seconds: Escape on the keyboard leaves it.
sed -e 's/^ticks .*/ticks 100000/' -e '/^[0-9]/d' -e 's/^end$/0 -\nend/' "$WORK/game.kvr" \
    > "$WORK/long.kvr"
start_game --replay "$WORK/long.kvr"
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "the long replay ended by itself"
press_key_until Escape game_ended
expect_exit "$WAIT_SECONDS"

# An unwritable recording: the game plays and stderr says why nothing was saved.
: > "$WORK/game.log"
start_game --record "$WORK/no-such-folder/game.kvr"
press_key_until Return playing
sleep 0.5
press_key_until Escape on_title
select_item Quit
press_key_until Return game_ended
expect_clean_quit
grep -q "the game was not saved to $WORK/no-such-folder/game.kvr: No such file or directory" \
    "$WORK/game.log" || fail "no reason given on stderr: $(cat "$WORK/game.log")"
[[ ! -e $WORK/no-such-folder ]] || fail "a folder was made"

echo "record and replay test passed"
