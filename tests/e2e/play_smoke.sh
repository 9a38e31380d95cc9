# The real game under Xvfb: Start shows the play screen with its heads-up display, Escape
# brings the title back on "Start", Quit ends the process.
source "$(dirname "$0")/lib/harness.bash"
start_xvfb
start_game

wait_for "no Start on the title" title_shows Start

# "Life: " in blue from (10, 10); the life bar, colour value 255 (blue with a little green
# in 16-bit colour), from x 50 to 200 in rows 0 to 20; white weapon and score texts in the
# band at the top.
life_label() { count_above 20 10 10 40 8 0 0 255; }
press_key_until Return life_label
wait_for "no full life bar" count_above 2500 58 0 142 21 0 28 255
wait_for "no white text in the heads-up band" count_above 150 0 0 640 26 255 255 255
title_gone() { ! title_shows Start; }
wait_for "the title item is still shown" title_gone

title_back() { title_shows Start && count_is 0 10 10 40 8 0 0 255; }
press_key_until Escape title_back

select_item Quit
press_key_until Return game_ended
expect_clean_quit
echo "play smoke test passed"
