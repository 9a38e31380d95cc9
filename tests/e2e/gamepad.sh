# A gamepad on the real game under Xvfb. Without /dev/uinput there is no virtual pad to
# plug in, so the library's own Linux joystick driver reads a named pipe made to look like a
# joystick device (libfakepad, preloaded), into which the test writes the kernel's events.
# The stick moves the title's choice, button 1 chooses, and a pad whose device disappears
# while it holds a direction lets go of it, so the keyboard works on.
source "$(dirname "$0")/lib/harness.bash"
source "$(dirname "$0")/lib/menu.bash"
start_xvfb

# One struct js_event: time (unused here), value, type (1 button, 2 axis), number.
pad_event() {
    local type=$1 number=$2 value=$3
    ((value < 0)) && value=$((value + 65536))
    printf "$(printf '\\x00\\x00\\x00\\x00\\x%02x\\x%02x\\x%02x\\x%02x' \
        $((value & 255)) $((value >> 8)) "$type" "$number")" >&7
}
AXIS_Y=1
BUTTON=1
AXIS=2

# The game's own copy whose settings name the pipe as the first joystick device.
play=$WORK/game
mkdir "$play"
for entry in "$GAME_DIR"/*; do
    ln -s "$entry" "$play/"
done
rm "$play/allegro.cfg" "$play/korvash"
cp "$GAME_DIR/korvash" "$play/" # the library reads allegro.cfg beside the program
cp "$GAME_DIR/allegro.cfg" "$play/"

start_padded_game() {
    rm -f "$WORK/js0"
    mkfifo "$WORK/js0"
    exec 7<> "$WORK/js0" # held open both ways: the game never reads an end of file
    printf '\n[joystick]\njoystick_device = %s\n' "$WORK/js0" >> "$play/allegro.cfg"
    launch_game window_visible launch_padded
    eventually item_shown || fail "the title menu did not appear"
}
launch_padded() {
    (cd "$play" && LD_PRELOAD="$BUILD_DIR/tests/libfakepad.so" KORVASH_FAKE_PAD="$WORK/js0" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0" \
        exec ./korvash) >> "$WORK/game.log" 2>&1 &
    GAME_PID=$!
}

start_padded_game
# The two ends of the menu as the keyboard shows them.
start_pixels=$(item_pixels)
hold_until_steady Down
quit_pixels=$(item_pixels)
[[ $quit_pixels != "$start_pixels" ]] || fail "Down did nothing"

# The stick held up walks to Start, held down back to Quit; button 1 chooses Quit.
pad_event $AXIS $AXIS_Y -32767
eventually item_is "$start_pixels" || fail "the pad's stick did not move the choice up"
pad_event $AXIS $AXIS_Y 32767
eventually item_is "$quit_pixels" || fail "the pad's stick did not move the choice down"
pad_event $AXIS $AXIS_Y 0
pad_event $BUTTON 0 1
expect_clean_quit
exec 7>&-

# A pad that disappears holding Up: until it goes, Down on the keyboard loses to it (both
# held move up only); once its device has gone, Down works.
sed -i '/^joystick_device = /d' "$play/allegro.cfg"
start_padded_game
hold_until_steady Down
pad_event $AXIS $AXIS_Y -32767
eventually item_is "$start_pixels" || fail "the pad's stick did not move the choice up"
press Down
sleep 0.5 # give a wrongly moved choice time to show
item_is "$start_pixels" || fail "the pad's Up was not held against the keyboard's Down"
rm "$WORK/js0"
down_works=0
for _ in $(seq 40); do # about 20 s
    press Down
    if item_is_not "$start_pixels"; then
        down_works=1
        break
    fi
    sleep 0.2
done
((down_works)) || fail "the keyboard still loses to a pad that has gone"
hold_until_steady Down
item_is "$quit_pixels" || fail "Down did not reach Quit"
press_key_until Return game_ended
expect_clean_quit
echo "gamepad test passed"
