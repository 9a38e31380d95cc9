# The window at whole-number scales and full screen as a window at the monitor's size, on
# Xvfb with a window manager: the scaled picture holds exactly the 1x picture in blocks,
# Alt+Enter never changes the root's size nor pauses play, and the window comes back.
source "$(dirname "$0")/lib/harness.bash"

# Out-of-range scales are refused before any window opens.
for scale in 0 9 x ""; do
    set +e
    (cd "$GAME_DIR" && ./korvash --scale $scale) > "$WORK/out.txt" 2>&1
    status=$?
    set -e
    [[ $status == 2 ]] || fail "--scale '$scale': status $status, expected 2"
    grep -q "^usage: korvash" "$WORK/out.txt" || fail "--scale '$scale': no usage message"
done

start_xvfb 1920x1080
xset r off
start_window_manager

# "X Y W H" of the game's window on the root.
window_geometry() {
    local id
    id=$(xdotool search --onlyvisible --name '^Korvash$' | head -n1) || return 1
    xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}
window_is() { [[ $(window_geometry) =~ ^-?[0-9]+\ -?[0-9]+\ $1\ $2$ ]]; }
game_window() { xdotool search --onlyvisible --name '^Korvash$' | head -n1; }
close_game() {
    "$PROBE" close "$(game_window)"
    wait_for_exit
    [[ $GAME_STATUS == 0 ]] || fail "closing the window ended the game with $GAME_STATUS"
}
root_is() { [[ $(xdpyinfo) =~ dimensions:\ +$1\ pixels ]]; }
# switch_to W H WHAT: holds Alt+Enter until the game's window is W x H (a slow build may not
# look at the keys for a while); the game switches once per press however long it is held.
# The display's key repeat is off: a repeated Enter would act on the title after the switch.
switch_to() {
    xdotool keydown alt keydown Return
    local seen=0
    poll "$WAIT_SECONDS" window_is "$1" "$2" && seen=1
    xdotool keyup Return keyup alt
    ((seen)) || fail "$3 ($(window_geometry))"
}
# The 1x frame's checksum of the picture at (X, Y) shown at SCALE, sampled at OFFSET in each
# block.
frame_sum() {
    local x=$1 y=$2 scale=$3 offset=${4:-0}
    "$PROBE" sum $((x + offset)) $((y + offset)) $((640 * scale - offset)) \
        $((480 * scale - offset)) "$scale"
}
sum_is() { [[ $(frame_sum "${@:2}") == "$1" ]]; }
title_item_at() { (($(count_colour $(($1 + 280)) $(($2 + 240)) 80 8 255 255 255) > 20)); }

# 1x, asked for: the reference picture of the title.
start_game --scale 1
wait_for "the --scale 1 window is not 640x480 ($(window_geometry))" window_is 640 480
read -r wx wy _ < <(window_geometry)
wait_for "the title did not appear at 1x" title_item_at "$wx" "$wy"
title=$(frame_sum "$wx" "$wy" 1)
close_game

# start_fitted SCALE: starts the game with no scale asked and expects a window at SCALE
# whose every pixel is a SCALE x SCALE block of the 1x title's colour; sets wx and wy.
start_fitted() {
    local scale=$1
    start_game
    wait_for "the window is not ${scale}x ($(window_geometry))" window_is $((640 * scale)) \
        $((480 * scale))
    read -r wx wy _ < <(window_geometry)
    wait_for "the ${scale}x window does not show the 1x title" sum_is "$title" "$wx" "$wy" "$scale"
    sum_is "$title" "$wx" "$wy" "$scale" $((scale - 1)) || fail "the ${scale}x blocks are not uniform"
}

# Fitted to 1920x1080: 2x.
start_fitted 2
place="$wx $wy"

# Full screen: the root keeps its size; the frame at 2x in the middle, black around it.
switch_to 1920 1080 "Alt+Enter did not cover the screen"
wait_for "the full screen does not show the title centred at 2x" sum_is "$title" 320 60 2
root_is 1920x1080 || fail "the root's size changed: $(xdpyinfo | grep dimensions)"
borders_black() {
    count_is $((320 * 1080)) 0 0 320 1080 0 0 0 && count_is $((320 * 1080)) 1600 0 320 1080 0 0 0 &&
        count_is $((1280 * 60)) 320 0 1280 60 0 0 0 && count_is $((1280 * 60)) 320 1020 1280 60 0 0 0
}
wait_for "the full screen's borders are not black" borders_black

switch_to 1280 960 "Alt+Enter did not bring the window back"
wait_for "the window did not return to its place ($(window_geometry), was $place)" \
    eval '[[ $(window_geometry) == "$place 1280 960" ]]'
wait_for "the window does not show the title again" sum_is "$title" "$wx" "$wy" 2
root_is 1920x1080 || fail "the root's size changed: $(xdpyinfo | grep dimensions)"

# Play goes on through both switches: the field keeps changing, as it never does paused.
field_moves() {
    local before
    before=$("$PROBE" sum "$1" $(($2 + 60)) 1280 880 2)
    sleep 0.3
    [[ $("$PROBE" sum "$1" $(($2 + 60)) 1280 880 2) != "$before" ]]
}
hud_shown() { (($(count_colour $(($1 + 432)) $(($2 + 20)) 416 16 255 255 255) > 400)); }
press_key_until Return hud_shown "$wx" "$wy"
wait_for "play does not move in the window" field_moves "$wx" "$wy"
switch_to 1920 1080 "Alt+Enter in play did not cover the screen"
wait_for "play is not shown in full screen" hud_shown 320 60
wait_for "play stopped in full screen" field_moves 320 60
switch_to 1280 960 "Alt+Enter in play did not bring the window back"
wait_for "play stopped back in the window" field_moves "$wx" "$wy"
close_game

# A 4K monitor: 4x.
stop_xvfb
start_xvfb 3840x2160
xset r off
start_window_manager
start_fitted 4
close_game
echo "scaled display test passed"
