# A game in progress is saved whatever ends the program, and a save that fails keeps the
# earlier game: SIGTERM, SIGHUP and two signals 1 ms apart in play; a second signal during a
# slow save; a signal before any game, which writes nothing; a FIFO nobody reads; and, where
# this machine can mount one, a real full file system. Each saved game verifies headless.
source "$(dirname "$0")/lib/harness.bash"
start_xvfb
SAVEFAULT="$BUILD_DIR/tests/libsavefault.so"
EARLIER="korvash-replay 1 (an earlier game, kept as it was)"

expect_status() {
    wait_for_exit
    [[ $GAME_STATUS == "$1" ]] || fail "$2: status $GAME_STATUS, expected $1"
}
verifies() {
    (cd "$GAME_DIR" && ./korvash --verify "$1" > /dev/null 2>> "$WORK/verify.log") ||
        fail "$2: the saved game does not verify: $(tail -n 3 "$WORK/verify.log")"
}
in_play_with() {
    start_game --record "$1"
    press_key_until Return playing
    hold_fire_for 1
}

# signal_in_play SIGNALS... : with an earlier game in the file, play, then the signals 1 ms
# apart; the status is the first one's and the file holds the new game, whole.
signal_in_play() {
    local file=$WORK/signals.kvr first=$1 number
    printf '%s\n' "$EARLIER" > "$file"
    in_play_with "$file"
    for signal in "$@"; do
        kill -"$signal" "$GAME_PID"
        sleep 0.001
    done
    number=$(kill -l "$first")
    expect_status $((128 + number)) "$*"
    verifies "$file" "$*"
}
signal_in_play TERM
signal_in_play HUP
signal_in_play TERM INT
signal_in_play INT INT TERM

# A second signal while the save is slow (1.5 s in its sync) waits for it.
file=$WORK/slow.kvr
export KORVASH_SAVE_FAULT=slow KORVASH_SAVE_FOLDER=$WORK KORVASH_SAVE_MARK=$WORK/saving
start_game_preloaded() { LD_PRELOAD=$SAVEFAULT ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" launch_from_folder "$@"; }
launch_game window_visible start_game_preloaded --record "$file"
press_key_until Return playing
hold_fire_for 1
kill -TERM "$GAME_PID"
wait_for "the slow save did not begin" test -e "$WORK/saving"
kill -INT "$GAME_PID"
expect_status 143 "a second signal during a slow save"
verifies "$file" "a second signal during a slow save"
unset KORVASH_SAVE_FAULT KORVASH_SAVE_FOLDER KORVASH_SAVE_MARK

# No game played: the earlier file is left alone.
file=$WORK/untouched.kvr
printf '%s\n' "$EARLIER" > "$file"
start_game --record "$file"
kill -TERM "$GAME_PID"
expect_status 143 "a signal at the title"
[[ $(cat "$file") == "$EARLIER" ]] || fail "a game that never started overwrote the file"

# A FIFO that nobody reads: said at once, and the game goes on to the title.
mkfifo "$WORK/fifo"
start_game --record "$WORK/fifo"
press_key_until Return playing
press_key_until Escape on_title
wait_for "no word of the unread FIFO" \
    grep -q "the game was not saved to $WORK/fifo: no program is reading the FIFO" "$WORK/game.log"
kill -TERM "$GAME_PID"
expect_status 143 "the FIFO case"

# A real full file system (root and a private mount namespace, as in CI): the earlier game
# stays and the message says so. The game runs inside the namespace; what the file holds is
# copied out when it has ended.
if [[ $(id -u) == 0 ]] && unshare -m true 2>/dev/null; then
    mkdir "$WORK/full"
    launch_on_full_disk() {
        (cd "$GAME_DIR" && exec unshare -m bash -c '
            mount -t tmpfs -o size=64k tmpfs "$1"
            printf "%s\n" "$2" > "$1/game.kvr"
            head -c 1000000 /dev/zero > "$1/filler" 2>/dev/null
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ./korvash --record "$1/game.kvr" &
            echo $! > "$3/game.pid"
            wait $!
            status=$?
            cp "$1/game.kvr" "$3/after.kvr"
            exit $status' full "$WORK/full" "$EARLIER" "$WORK") >> "$WORK/game.log" 2>&1 &
        GAME_PID=$!
    }
    launch_game window_visible launch_on_full_disk
    press_key_until Return playing
    hold_fire_for 1
    kill -TERM "$(cat "$WORK/game.pid")"
    expect_status 143 "a full disk"
    grep -q "the game was not saved to $WORK/full/game.kvr: No space left on device; $WORK/full/game.kvr still holds the earlier game" \
        "$WORK/game.log" || fail "a full disk: no message that the earlier game was kept"
    [[ $(cat "$WORK/after.kvr") == "$EARLIER" ]] || fail "a full disk: the earlier game was lost"
else
    echo "no full file system case: it needs root and mount namespaces"
fi
echo "save tests passed"
