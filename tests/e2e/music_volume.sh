#!/usr/bin/env bash
# The settings' music volume is the music's alone: with music_volume = 0 in settings.cfg the
# audio captured from ALSA (as in sound_in_play.sh, 44,100 frames a second) stays silent on
# the title and in play, where the songs play, and held fire is heard. Were the two volumes
# swapped, the songs would be heard and the shots not.
# Usage: music_volume.sh <game folder> <build folder>
source "$(dirname "$0")/lib/harness.bash"
start_xvfb
mkdir "$WORK/game"
cp -r "$GAME_DIR"/. "$WORK/game/"
sed -i 's/^\[sound\]$/&\nalsa_fragsize = 441/' "$WORK/game/allegro.cfg"
GAME_DIR=$WORK/game
mkdir -p "$XDG_CONFIG_HOME/korvash"
printf 'music_volume = 0\n' > "$XDG_CONFIG_HOME/korvash/settings.cfg"

# Seconds of audio captured so far (unsigned 16-bit stereo, 44.1 kHz).
captured() {
    local bytes
    bytes=$(stat -c %s "$AUDIO_CAPTURE" 2>/dev/null || echo 0)
    awk -v b="$bytes" 'BEGIN { printf "%.3f\n", b / (44100 * 4) }'
}
captured_past() { awk -v c="$(captured)" -v s="$1" 'BEGIN { exit !(c >= s) }'; }
# The loudest sample of both channels from FROM to TO seconds, as the distance from silence
# (0 to 32767): the meter's raw figures.
peak_between() {
    "$BUILD_DIR/tools/korvash_audiometer" --from "$1" --to "$2" "$AUDIO_CAPTURE" |
        awk '$1 == "peak" { gsub(/[()]/, ""); a = $(NF - 1); b = $NF; print (a > b ? a : b) }'
}
# Silent: below -40 dBFS; heard: above -30 dBFS.
SILENT=328
HEARD=1036

start_game
wait_for "the title" on_title
title_at=$(captured)
# The title's song is heard within 3 s of the title when the music plays.
title_to=$(awk -v s="$title_at" 'BEGIN { print s + 5 }')
wait_for "5 s of the title's audio" captured_past "$title_to"
peak=$(peak_between "$title_at" "$title_to")
((peak < SILENT)) || fail "the title's song is heard with music_volume = 0 (peak $peak)"
echo "ok   the title is silent with the music at 0 (peak $peak)"

press_key_until Return playing
play_at=$(captured)
play_to=$(awk -v s="$play_at" 'BEGIN { print s + 5 }')
wait_for "5 s of play's audio" captured_past "$play_to"
peak=$(peak_between "$play_at" "$play_to")
((peak < SILENT)) || fail "the stage song is heard with music_volume = 0 (peak $peak)"
echo "ok   play without a shot is silent with the music at 0 (peak $peak)"

fire_at=$(captured)
fire_to=$(awk -v s="$fire_at" 'BEGIN { print s + 3 }')
xdotool keydown k
poll "$WAIT_SECONDS" captured_past "$fire_to" || {
    xdotool keyup k
    fail "3 s of held fire were not captured"
}
xdotool keyup k
peak=$(peak_between "$fire_at" "$fire_to")
((peak > HEARD)) || fail "held fire is not heard with the effects at 255 (peak $peak)"
echo "ok   held fire is heard (peak $peak)"
press_key_until Escape on_title
select_item Quit
press_key_until Return game_ended
expect_clean_quit
echo "music volume test passed"
