# Alt+Enter on the real game under Xvfb: the game goes full screen and back to its window,
# keys work in both, and a full screen the display refuses leaves the window working.
source "$(dirname "$0")/lib/harness.bash"
source "$(dirname "$0")/lib/menu.bash"
start_xvfb

alt_enter() {
    xdotool keydown alt keydown Return
    sleep 0.1
    xdotool keyup Return keyup alt
}
# The full-screen driver covers the whole 800x600 display with a window of its own and
# centres the game's 640x480 picture in it, 80 and 60 pixels in.
full_screen() { xwininfo -root -tree | grep -q ' 800x600+0+0 '; }
window_only() { ! full_screen && xdotool search --onlyvisible --name '^Korvash$' >/dev/null; }

start_game
eventually item_shown || fail "the title menu did not appear"
start_pixels=$(item_pixels)

alt_enter
eventually full_screen || fail "Alt+Enter did not switch to full screen"
eventually item_is "$start_pixels" 80 60 || fail "the title is not shown in full screen"
press_until_changed Down 80 60 || fail "Down did nothing in full screen"
eventually item_shown 80 60 || fail "no item in full screen after Down"
moved_pixels=$(item_pixels 80 60)

alt_enter
eventually window_only || fail "Alt+Enter did not return to the window"
eventually item_is "$moved_pixels" || fail "the window does not show the title again"
press_until_changed Up || fail "Up did nothing back in the window"
hold_until_steady Down
press_key_until Return game_ended
expect_clean_quit

# A display that refuses full screen: this copy's settings offer only a driver Xvfb lacks
# for it, so the switch fails and the game must go on in its window.
mkdir "$WORK/refusing"
for entry in "$GAME_DIR"/*; do
    ln -s "$entry" "$WORK/refusing/"
done
rm "$WORK/refusing/allegro.cfg" "$WORK/refusing/korvash"
cp "$GAME_DIR/korvash" "$WORK/refusing/" # the library reads allegro.cfg beside the program
sed 's/^gfx_card = XWIN$/gfx_card = XWIN\ngfx_card1 = DGA2/' "$GAME_DIR/allegro.cfg" \
    > "$WORK/refusing/allegro.cfg"
grep -q '^gfx_card1 = DGA2$' "$WORK/refusing/allegro.cfg" || fail "could not write the settings"
GAME_DIR="$WORK/refusing"
start_game
eventually item_shown || fail "the title menu did not appear (refusing display)"
alt_enter
# The refusal shows no change to wait for; give the game time to try before testing keys.
sleep 1
eventually window_only || fail "a refused full screen left no window"
eventually item_is "$start_pixels" || fail "the window no longer shows the title"
press_until_changed Down || fail "keys no longer work after a refused full screen"
hold_until_steady Down
press_key_until Return game_ended
expect_clean_quit
echo "full-screen switch test passed"
