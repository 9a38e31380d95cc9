# The hall of fame in the real game under Xvfb: a game that scores enters it, and the title
# shows its score at the next start; attract mode, after a short idle time set for the test,
# shows the table and then that game with its "DEMO" mark; a key brings the title back on the
# item that was selected, without acting on it. --scores and --replay-best then find the
# game.
export KORVASH_ATTRACT_IDLE_TICKS=300
source "$(dirname "$0")/lib/harness.bash"
start_xvfb

# White text of the title's best line (row 300), beyond the few white pixels of the picture.
best_line() { count_above 60 0 300 640 8 255 255 255; }
# The page: large shaded letters and a few rows of text over black, where the title has its
# picture; not play either.
table_page() { count_above 200000 0 100 640 380 0 0 0 && ! playing; }
# The demo's mark, bottom right: gold letters on a black box of 32x8 pixels.
demo_mark() { playing && (($(count_colour 600 464 32 8 0 0 0) > 100)); }

start_game --name e2e-pilot
wait_for "no Start on the title" title_shows Start
best_line && fail "a best line shows with an empty hall of fame"
press_key_until Return playing
hold_fire_for 8
press_key_until Escape on_title
select_item Quit
press_key_until Return game_ended
expect_clean_quit

(cd "$GAME_DIR" && ./korvash --scores) > "$WORK/scores.txt" 2>&1 || fail "--scores failed: $(cat "$WORK/scores.txt")"
grep -q " e2e-pilot " "$WORK/scores.txt" ||
    fail "the game did not enter the hall of fame (it scored nothing?): $(cat "$WORK/scores.txt")"
grep -q "$XDG_DATA_HOME/korvash/game-" "$WORK/scores.txt" ||
    fail "--scores names no recording in the private data folder: $(cat "$WORK/scores.txt")"

# The next start shows the best game on the title; left alone, attract mode begins.
start_game
wait_for "no Start on the title" title_shows Start
wait_for "the title shows no best game" best_line
select_item Credits
wait_for "attract mode did not show the hall of fame" table_page
wait_for "attract mode did not play the best game" playing
demo_mark || fail "the demo game shows no DEMO mark ($(describe_screen))"
# Enter would enter the credits if it reached the menu.
press_key_until Return on_title
title_shows Credits || fail "the title came back on '$(title_item)', not Credits"
for _ in $(seq 10); do
    sleep 0.1
    title_shows Credits || fail "the key that ended attract mode acted on the menu ($(describe_screen))"
done
select_item Quit
press_key_until Return game_ended
expect_clean_quit
grep -c " e2e-pilot " < <(cd "$GAME_DIR" && ./korvash --scores) | grep -qx 1 ||
    fail "attract mode's game entered the hall of fame"

start_game --replay-best 1
wait_for "--replay-best did not play the game" playing
press_key_until Escape game_ended
wait_for_exit
[[ $GAME_STATUS == 0 ]] || fail "--replay-best ended with status $GAME_STATUS"
