#!/bin/bash
# Pause, focus loss and the close button on the real window: the window names itself
# "korvash", the title shows the keys of play, P freezes the field under "PAUSED" and
# resumes it, moving the focus away pauses, and closing the window ends the game with
# status 0 from the title, from play and from a pause, with sound or without.
source "$(dirname "$0")/lib/harness.bash"

# Waits up to 15 s for a condition, checking every 50 ms.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.05
    done
    fail "timed out waiting for $what"
}

window() { xdotool search --onlyvisible --name '^Korvash$' | head -n1; }
field_sum() { "$PROBE" sum 0 26 640 454; }

# Where the pause screen writes "PAUSED" in white, centred in the field.
paused_shown() { (($(count_colour 247 220 146 26 255 255 255) > 500)); }
paused_gone() { ! paused_shown; }
# The field changes between two looks 0.2 s apart: play is running.
field_moves() {
    local before
    before=$(field_sum)
    sleep 0.2
    [[ $(field_sum) != "$before" ]]
}
key_line_shown() { (($(count_colour 150 284 340 8 255 214 120) > 100)); }

close_window() { "$PROBE" close "$(window)"; }

start_xvfb

# From the title.
start_game
WINDOW=$(window)
xprop -id "$WINDOW" WM_CLASS | grep -q '"korvash", "Korvash"' ||
    fail "class hint: $(xprop -id "$WINDOW" WM_CLASS)"
wait_for "the key line on the title" key_line_shown
close_window
expect_clean_quit

# From play: pause, resume, lose the focus, come back, close.
start_game
WINDOW=$(window)
# Take the focus explicitly now; doing so on the title cannot pause the game to come.
xdotool windowfocus --sync "$WINDOW"
press_key_until Return playing
wait_for "the field to move" field_moves
paused_shown && fail "paused before P"

press_key_until p paused_shown
first=$(field_sum)
sleep 0.5
[[ $(field_sum) == "$first" ]] || fail "the field moved while paused"
paused_shown || fail "PAUSED went away by itself"

press_key_until p paused_gone
wait_for "the field to move again" field_moves

ROOT=$(xwininfo -root | awk '/Window id:/ {print $4}')
xdotool windowfocus "$ROOT"
wait_for "the loss of focus to pause" paused_shown
xdotool windowfocus --sync "$WINDOW"
sleep 0.3
paused_shown || fail "the focus coming back resumed play"
press_key_until p paused_gone

close_window
expect_clean_quit

# From a pause, by destroying the window outright, as `xdotool windowclose` does.
start_game
press_key_until Return playing
press_key_until p paused_shown
xdotool windowclose "$(window)"
expect_clean_quit

# Without a sound driver and without the boss's song: pause and close work the same; the
# missing song is reported when the game starts, as ever, and nothing else.
mkdir "$WORK/silent"
cp -rs "$GAME_DIR/." "$WORK/silent/"
rm "$WORK/silent/allegro.cfg" "$WORK/silent/music/boss1.mid"
printf '[graphics]\ngfx_cardw = XWIN\n[sound]\ndigi_card = 0\nmidi_card = 0\n' > "$WORK/silent/allegro.cfg"
GAME_DIR="$WORK/silent" start_game
press_key_until Return playing
press_key_until p paused_shown
close_window
poll "$WAIT_SECONDS" game_ended || fail "closing did not end the silent game"
wait_for_exit
[[ $GAME_STATUS == 0 ]] || fail "the silent game ended with status $GAME_STATUS"
[[ $(cat "$WORK/messages.log") == "Error reading MIDI file 'music/boss1.mid'" ]] ||
    fail "messages without sound: $(cat "$WORK/messages.log")"

echo "pause and close: ok"
