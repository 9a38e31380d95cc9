#!/usr/bin/env bash
# Keys by their place on the keyboard, on four layouts: the keys where W A S D and K sit on a
# US keyboard fly and fire the ship whatever the layout prints on them, the keys that print
# W A S D and K elsewhere do nothing, and the title's hint shows what this keyboard prints.
# A layout switched during a game leaves no key held. Xvfb keeps its US layout whatever
# setxkbmap says, so this runs on Xorg with the dummy video driver and no input devices of
# its own (xdotool types through the server's test extension); where that server cannot
# start, the test is skipped, saying so.
# Usage: keyboard_layouts.sh <game folder> <build folder>
source "$(dirname "$0")/lib/harness.bash"
source "$(dirname "$0")/lib/keys.bash"
SKIP_STATUS=77

start_xorg() {
    if ! command -v Xorg >/dev/null || [[ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]]; then
        echo "SKIP: Xorg with the dummy video driver is not installed (xserver-xorg-core, xserver-xorg-video-dummy)"
        exit $SKIP_STATUS
    fi
    cat > "$WORK/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 16384
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline "800x600" 40.0 800 840 968 1056 600 601 605 628
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "800x600"
    EndSubSection
EndSection
CONF
    mkdir "$WORK/xorg.conf.d"
    exec 9> "$WORK/display"
    Xorg -noreset -nolisten tcp -config "$WORK/xorg.conf" -configdir "$WORK/xorg.conf.d" \
        -logfile "$WORK/xorg.log" -displayfd 9 >/dev/null 2>&1 &
    XVFB_PID=$! # the harness ends it as it ends Xvfb
    if ! poll "$WAIT_SECONDS" xorg_started; then
        echo "SKIP: Xorg with the dummy driver did not start here:"
        grep '(EE)' "$WORK/xorg.log" 2>/dev/null | head -n 5
        exit $SKIP_STATUS
    fi
    export DISPLAY=":$(head -n1 "$WORK/display")"
    wait_for "Xorg on $DISPLAY does not answer" display_answers
}
xorg_started() {
    kill -0 "$XVFB_PID" 2>/dev/null || return 2
    test -s "$WORK/display"
}

start_xorg
# layout (setxkbmap's arguments) | the keys at the places of W A S D K | keys printing
# W A S D K at other places | the hint
layouts=(
    "us|w a s d k||W A S D fly   K fire   P pause   Esc ends a game"
    "fr|z q s d k|w a|Z Q S D fly   K fire   P pause   Esc ends a game"
    "de|w a s d k|z|W A S D fly   K fire   P pause   Esc ends a game"
    "us -variant dvorak|comma a o e t|w s d k|, A O E fly   T fire   L pause   Esc ends a game"
)
for entry in "${layouts[@]}"; do
    IFS='|' read -r layout places elsewhere hint <<<"$entry"
    # shellcheck disable=SC2086 # the layout's words are setxkbmap's arguments
    setxkbmap $layout || fail "setxkbmap $layout failed"
    recording="$WORK/${layout// /_}.kvr"
    start_game --record "$recording"
    wait_for "the title" on_title
    poll "$WAIT_SECONDS" hint_shows "$hint" || fail "$layout: the hint is not \"$hint\": $(cat "$WORK/hint.txt")"
    # shellcheck disable=SC2086
    held=$(play_holding "$recording" $places)
    [[ $held == WASDKE ]] || fail "$layout: the keys at the places of W A S D K ($places) gave '$held'"
    if [[ -n $elsewhere ]]; then
        # shellcheck disable=SC2086
        held=$(play_holding "$recording" $elsewhere)
        [[ $held == E ]] || fail "$layout: the keys printing $elsewhere elsewhere gave '$held'"
    fi
    echo "ok   $layout: $places fly and fire, the hint reads \"$hint\""
    select_item Quit
    press_key_until Return game_ended
    expect_clean_quit
done

# A layout switched while a key is held: the key's release reaches the game as the same key
# (xdotool releases it by the symbol it prints on the new layout), and the title shows the
# new layout's letters after the game.
setxkbmap fr
start_game --record "$WORK/switch.kvr"
wait_for "the title" on_title
press_key_until Return playing
touch "$WORK/game_began"
xdotool keydown z
setxkbmap us
xdotool keyup w keydown a keydown Escape
wait_for "the title after Escape" on_title
xdotool keyup Escape keyup a
wait_for "the recording of the game" saved_since "$WORK/switch.kvr"
held=$(last_keys "$WORK/switch.kvr")
[[ $held == AE ]] || fail "after a layout switch with W's key held, the last tick held '$held'"
grep -q '^[0-9]* W$' "$WORK/switch.kvr" || fail "the key at W's place was not seen before the switch"
poll "$WAIT_SECONDS" hint_shows "W A S D fly   K fire   P pause   Esc ends a game" ||
    fail "the hint did not follow the switch to us: $(cat "$WORK/hint.txt")"
echo "ok   a layout switched with a key held leaves no key held; the hint follows"
select_item Quit
press_key_until Return game_ended
expect_clean_quit
echo "keyboard layouts test passed"
