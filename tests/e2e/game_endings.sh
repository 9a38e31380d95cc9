# The real game under Xvfb, both ends of a game. Lost: Start, then A and K held from the
# first moment and nothing else touched; the ship is destroyed, "GAME OVER" and the final
# score show over the field, the game-over screen follows and stays while A is still held,
# and a fresh A brings the title back. Won: the golden game that clears the stage, watched
# with --replay, shows the stage-clear banner and ends by itself.
source "$(dirname "$0")/lib/harness.bash"
STAGE_CLEAR=$(cd "$(dirname "$0")/../replays" && pwd)/stage_clear.kvr
start_xvfb
start_game

wait_for "no Start on the title" title_shows Start

# The field's middle row is 252: the banners write "Final score: N" white on black from row
# 256 and the stage-clear bonus line ("Life bonus: N") from row 272; the band holds the
# heads-up display's white text.
band_text() { count_above 150 0 0 640 26 255 255 255; }
final_score() { band_text && count_above 40 200 256 240 8 255 255 255; }
bonus_line() { band_text && count_above 80 160 272 320 8 255 255 255; }
# "Game Over" alone, white on black at (320, 176): no heads-up band, nothing in the field.
game_over_screen() {
    count_above 20 280 176 80 8 255 255 255 && count_is 0 0 0 640 26 255 255 255 &&
        count_is 0 0 200 640 280 255 255 255
}

press_key_until Return playing
xdotool keydown a keydown k
# The boss arrives after about 54 s and fires at a ship level with it; a ship that stays at
# the left edge is destroyed by then at the latest.
poll 150 final_score || {
    xdotool keyup a keyup k
    fail "no final score over the field within 150 s ($(describe_screen))"
}
poll 10 game_over_screen || {
    xdotool keyup a keyup k
    fail "the game-over screen did not follow the final score ($(describe_screen))"
}
# A is still held: the screen stays, for a second and a half of checks.
for _ in $(seq 15); do
    sleep 0.1
    game_over_screen || {
        xdotool keyup a keyup k
        fail "the game-over screen left while A was still held ($(describe_screen))"
    }
done
xdotool keyup a keyup k
game_over_screen || fail "the game-over screen left when A was released ($(describe_screen))"
press_key_until a on_title

select_item Quit
press_key_until Return game_ended
expect_clean_quit

# The winning golden game: the banner shows, then the recording's own Escape ends it.
ticks=$(awk '$1 == "ticks" {print $2}' "$STAGE_CLEAR")
start_game --replay "$STAGE_CLEAR"
poll $((ticks / 100 + WAIT_SECONDS)) bonus_line ||
    fail "no stage-clear banner while watching $STAGE_CLEAR ($(describe_screen))"
final_score || fail "the stage-clear banner shows no final score ($(describe_screen))"
wait_for_exit "$WAIT_SECONDS"
[[ $GAME_STATUS == 0 ]] || fail "the replay ended with status $GAME_STATUS"

echo "game endings test passed"
