#!/usr/bin/env bash
# The game's sound as a player hears it, captured from ALSA with the library mixing 44,100
# frames a second as for a sound card (periods of 441 frames), so a position in the capture
# is a time: the title's song is heard within 3 s of the title's first frame; ten seconds
# of held fire are as loud on the right as on the left (within 1 dB: the effects are
# centred); and a whole game with the boss, the golden game that kills it replayed, never
# reaches full scale.
# Usage: sound_in_play.sh <game folder> <build folder>
source "$(dirname "$0")/lib/harness.bash"
root=$(cd "$(dirname "$0")/../.." && pwd)
start_xvfb
mkdir "$WORK/game"
cp -r "$GAME_DIR"/. "$WORK/game/"
sed -i 's/^\[sound\]$/&\nalsa_fragsize = 441/' "$WORK/game/allegro.cfg"
GAME_DIR=$WORK/game

meter() { "$BUILD_DIR/tools/korvash_audiometer" "$@" "$AUDIO_CAPTURE"; }
# figure <meter output> <name> <column>
figure() { awk -v n="$2" -v c="$3" '$1 == n { print $c }' <<<"$1"; }
# Seconds of audio captured so far (unsigned 16-bit stereo, 44.1 kHz).
captured() {
    local bytes
    bytes=$(stat -c %s "$AUDIO_CAPTURE" 2>/dev/null || echo 0)
    awk -v b="$bytes" 'BEGIN { printf "%.3f\n", b / (44100 * 4) }'
}
heard_since() {
    local m
    m=$(meter --from "$1")
    [[ $(figure "$m" peak 2) != "" ]] && awk -v p="$(figure "$m" peak 2)" 'BEGIN { exit !(p > -40) }'
}

# The title: its song starts after the first frame and within 3 s of it.
start_game
wait_for "the title" on_title
title_at=$(captured)
wait_for "no music on the title" heard_since "$title_at"
m=$(meter --from "$title_at")
lead_in=$(figure "$m" lead_in 2)
awk -v l="$lead_in" 'BEGIN { exit !(l <= 3) }' ||
    fail "the title's song began $lead_in s after the title showed"
echo "ok   the title's song is heard $lead_in s after the title showed"

# Held fire, from a second into the game (the stage song's first notes are quiet).
press_key_until Return playing
fire_from=$(awk -v s="$(captured)" 'BEGIN { print s + 1 }')
hold_fire_for 11
fire_to=$(captured)
m=$(meter --from "$fire_from" --to "$fire_to")
read -r left right < <(awk '$1 == "rms" { print $2, $3 }' <<<"$m")
awk -v l="$left" -v r="$right" 'BEGIN { d = l - r; if (d < 0) d = -d; exit !(d <= 1 && l > -40) }' ||
    fail "held fire: left $left dBFS, right $right dBFS rms"
echo "ok   held fire from $fire_from s to $fire_to s: rms left $left, right $right dBFS"
press_key_until Escape on_title
select_item Quit
press_key_until Return game_ended
expect_clean_quit

# A whole game with the boss, its song and the fanfare.
rm -f "$AUDIO_CAPTURE"
start_game --replay "$root/tests/replays/stage_clear.kvr"
wait_for_exit 300
[[ $GAME_STATUS == 0 ]] || fail "the replay ended with status $GAME_STATUS"
m=$(meter)
seconds=$(figure "$m" seconds 2)
clipped=$(figure "$m" clipped_pct 2)
# The game lasts 100 s, the boss's song starts at 53 s and the fanfare at 98 s; a busy
# machine (or a sanitizer build) mixes a little slower than the game plays, so the capture
# may be shorter than the game.
awk -v s="$seconds" 'BEGIN { exit !(s >= 60) }' || fail "only $seconds s of the game were captured"
read -r clippedL clippedR < <(awk '$1 == "clipped" { print $2, $3 }' <<<"$m")
((clippedL == 0 && clippedR == 0)) ||
    fail "the game with the boss reached full scale in $clippedL + $clippedR samples ($clipped%)"
echo "ok   the game with the boss: $seconds s captured, peak $(figure "$m" peak 2) $(figure "$m" peak 3) dBFS, no sample at full scale"
[[ ! -s $WORK/messages.log ]] || fail "unexpected message: $(cat "$WORK/messages.log")"
echo "sound in play test passed"
