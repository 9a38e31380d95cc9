#!/usr/bin/env bash
# The player's settings.cfg on the real game under Xvfb: fire bound to Space fires with
# Space and not with K, and the hint says so; bad lines and a damaged file are each named
# once on stderr and the game plays on its defaults; a plain run writes nothing;
# --save-settings keeps Alt+Enter's full screen and a --scale given, and the next start
# opens that way; a settings folder that cannot be made leaves play as it is and
# --save-settings says why it saved nothing.
# Usage: settings_file.sh <game folder> <build folder>
source "$(dirname "$0")/lib/harness.bash"
source "$(dirname "$0")/lib/keys.bash"
start_xvfb
folder=$XDG_CONFIG_HOME/korvash
settings=$folder/settings.cfg

quit_cleanly() {
    select_item Quit
    press_key_until Return game_ended
    expect_clean_quit
}
# log_lines TEXT: how many lines of the game's output hold TEXT.
log_lines() { grep -cF -- "$1" "$WORK/game.log" || true; }

# A plain run writes no settings: not the file, not its folder.
start_game
wait_for "the title" on_title
quit_cleanly
[[ ! -e $folder ]] || fail "a run without --save-settings made $folder"
echo "ok   a plain run writes no settings"

# Fire bound to Space.
mkdir -p "$folder"
printf 'fire = SPACE\n' > "$settings"
start_game --record "$WORK/space.kvr"
wait_for "the title" on_title
poll "$WAIT_SECONDS" hint_shows "W A S D fly   Space fire   P pause   Esc ends a game" ||
    fail "the hint does not show Space for fire: $(cat "$WORK/hint.txt")"
held=$(play_holding "$WORK/space.kvr" k)
[[ $held == E ]] || fail "with fire on Space, K gave '$held'"
held=$(play_holding "$WORK/space.kvr" space)
[[ $held == KE ]] || fail "with fire on Space, Space gave '$held'"
quit_cleanly
echo "ok   fire on Space: Space fires, K does not, the hint shows Space"

# Bad lines: each named once; the game starts on the defaults for them.
cat > "$settings" <<'CFG'
fire = Q2
up = ESC
left = D
music_volume = 300
scale = 12
no_such = 1
CFG
: > "$WORK/game.log"
start_game --record "$WORK/bad.kvr"
wait_for "the title" on_title
for problem in "line 1: fire = Q2: no key has that name; fire stays K" \
    "line 2: up = ESC: the game keeps ESC for itself; up stays W" \
    "line 3: left = D: D is right's key; left stays A" \
    "line 4: music_volume = 300: needs a whole number from 0 to 255" \
    "line 5: scale = 12: needs auto or a whole number from 1 to 8" \
    "line 6: no setting is called \"no_such\""; do
    [[ $(log_lines "$problem") == 1 ]] || fail "not named once: $problem"
done
[[ $(grep -c "settings.cfg line" "$WORK/game.log") == 6 ]] || fail "more problems named than the file has"
held=$(play_holding "$WORK/bad.kvr" w a k)
[[ $held == WAKE ]] || fail "the defaults did not play after bad lines: '$held'"
quit_cleanly
echo "ok   bad lines are named once each and leave the defaults"

# A damaged file: one problem, the defaults.
head -c 3000 /dev/urandom > "$settings"
printf '\0' >> "$settings"
: > "$WORK/game.log"
start_game
wait_for "the title" on_title
[[ $(log_lines "not a text file") == 1 ]] || fail "the damaged file was not named once"
hint_shows "W A S D fly   K fire   P pause   Esc ends a game" || fail "a damaged file changed the hint"
quit_cleanly
echo "ok   a damaged file is named once and the game plays on its defaults"

# --save-settings: the scale given and Alt+Enter's full screen are kept, the player's own
# lines with them, and the next start opens full screen.
printf '# mine\nfire = SPACE\n' > "$settings"
: > "$WORK/game.log"
full_screen() { xwininfo -root -tree | grep -q ' 800x600+0+0 '; }
start_game --scale 1 --save-settings
wait_for "the title" on_title
xdotool keydown alt keydown Return
wait_for "Alt+Enter to switch to full screen" full_screen
xdotool keyup Return keyup alt
SCREEN_DX=80 SCREEN_DY=60
wait_for "the title in full screen" on_title
quit_cleanly
printf '# mine\nfire = SPACE\nfullscreen = on\nscale = 1\n' | cmp -s - "$settings" ||
    fail "--save-settings wrote: $(cat "$settings")"
[[ $(log_lines "the settings are saved in $settings") == 1 ]] || fail "--save-settings did not say where"
start_game_until full_screen
wait_for "the title in full screen" on_title
quit_cleanly
SCREEN_DX=0 SCREEN_DY=0
echo "ok   --save-settings keeps the full screen and the scale; the next start opens full screen"

# A settings folder that cannot be made: play goes on, and --save-settings says why.
printf 'a file where a folder should be\n' > "$WORK/blocked"
: > "$WORK/game.log"
XDG_CONFIG_HOME=$WORK/blocked start_game --save-settings
wait_for "the title" on_title
quit_cleanly
grep -q -- "--save-settings saved nothing: " "$WORK/game.log" ||
    fail "--save-settings did not say why it saved nothing"
echo "ok   an unwritable settings folder: $(grep -- "--save-settings saved nothing" "$WORK/game.log")"
echo "settings file test passed"
