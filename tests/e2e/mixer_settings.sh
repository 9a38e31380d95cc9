# Mixer settings in allegro.cfg that the library's mixer cannot take are replaced before the
# sound starts: with sound_freq = 1 the game plays ten seconds with fire held (a shot sound
# each time) and quits cleanly, and stderr says what was replaced.
source "$(dirname "$0")/lib/harness.bash"
start_xvfb
mkdir "$WORK/game"
cp -r "$GAME_DIR"/. "$WORK/game/"
sed -i 's/^sound_freq = .*/sound_freq = 1/; s/^digi_voices = .*/digi_voices = 0/' \
    "$WORK/game/allegro.cfg"
GAME_DIR=$WORK/game
start_game
grep -q "sound_freq = 1 becomes 8000" "$WORK/game.log" ||
    fail "no note of the replaced setting: $(grep -v '^ALSA' "$WORK/game.log" | head -3)"
wait_for "the title" on_title
press_key_until Return playing
hold_fire_for 10
press_key_until Escape on_title
select_item Quit
press_key_until Return game_ended
expect_clean_quit
grep -q "^sound_freq = 1$" "$WORK/game/allegro.cfg" || fail "allegro.cfg was rewritten"
echo "mixer settings test passed"
