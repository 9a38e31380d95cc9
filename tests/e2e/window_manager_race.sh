# The window appears whatever a window manager does while the game opens it: openbox started
# in the same instant as the game (its caches cold: this test's own), and openbox replacing
# itself while the game starts. Each time the title shows and the game closes cleanly.
source "$(dirname "$0")/lib/harness.bash"
start_xvfb

# Where the game's picture starts on the root, for the title's probes, once the window
# manager has framed the window (it names the frame's edges on it) and so placed it.
window_placed() {
    local id place
    id=$(xdotool search --onlyvisible --name '^Korvash$' | head -n1) || return 1
    xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= ' || return 1
    place=$(xwininfo -id "$id" 2>/dev/null |
        awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
    read -r SCREEN_DX SCREEN_DY <<< "$place"
    [[ $SCREEN_DX =~ ^[0-9]+$ && $SCREEN_DY =~ ^[0-9]+$ ]]
}

# The window manager and the game at once: no wait for either.
race() {
    local what=$1
    shift
    openbox --sm-disable "$@" >/dev/null 2>&1 &
    WM_PID=$!
    start_game
    wait_for "$what: no window manager took the display" window_manager_running
    # The window manager places the window where it likes: the title is read there.
    wait_for "$what: the window has no place" window_placed
    wait_for "$what: no title in the window" on_title
    # Closed as the window manager's close button does: the keyboard focus is the window
    # manager's to give, and not what this test is about.
    "$PROBE" close "$(xdotool search --onlyvisible --name '^Korvash$' | head -n1)"
    expect_clean_quit
}
race "a first start"
# The one running now is replaced by a new one, and the game starts during the change.
old_wm=$WM_PID
race "a restart" --replace
wait_for "the replaced openbox did not end" bash -c "! kill -0 $old_wm 2>/dev/null"
echo "window manager race tests passed"
