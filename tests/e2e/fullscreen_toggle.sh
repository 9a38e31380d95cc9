# Alt+Enter on the real game under Xvfb without a window manager: the game goes full screen
# and back to its window, keys work in both, and the display's size never changes.
source "$(dirname "$0")/lib/harness.bash"
source "$(dirname "$0")/lib/menu.bash"
start_xvfb

alt_enter() {
    xdotool keydown alt keydown Return
    sleep 0.1
    xdotool keyup Return keyup alt
}
# Full screen is the game's window over the whole 800x600 display, the 640x480 picture
# centred in it, 80 and 60 pixels in.
full_screen() { xwininfo -root -tree | grep -q ' 800x600+0+0 ' && root_unchanged; }
root_unchanged() { [[ $(xdpyinfo) =~ dimensions:\ +800x600\ pixels ]]; }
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
root_unchanged || fail "the display's size changed: $(xdpyinfo | grep dimensions)"
eventually item_is "$moved_pixels" || fail "the window does not show the title again"
press_until_changed Up || fail "Up did nothing back in the window"
hold_until_steady Down
press_key_until Return game_ended
expect_clean_quit

echo "full-screen switch test passed"
