# The real game under Xvfb: the title shows "Start", Down and Up change the item, Credits
# scrolls until Escape, Quit ends the process with status 0.
source "$(dirname "$0")/lib/harness.bash"
start_xvfb
start_game

wait_for "the title does not show Start" title_shows Start

# Down moves to a lower item, Up comes back. One tap moves once; a machine busy enough to
# hand the game a burst of owed ticks while the key is down may move it twice, so the
# check is "lower", and Up is tapped until Start is back.
tap_key Down
if ! poll "$WAIT_SECONDS" title_changed_from Start; then
    tap_key Down # the game may not have seen the first tap at all
    wait_for "Down did not change the item" title_changed_from Start
fi
below_start=$(title_item)
[[ $below_start == Credits || $below_start == Quit ]] ||
    fail "Down did not move below Start (shows '$below_start')"
select_item Start

# Credits: the block of text rises from the bottom of the screen over the last title
# picture. It is showing once the lower half of the screen has changed.
select_item Credits
lower_half() { count_colour 0 320 640 160 255 255 255; }
title_lower=$(lower_half)
lower_half_differs() { [[ $(lower_half) != "$title_lower" ]]; }
press_key_until Return lower_half_differs
# The first heading rises above the middle of the screen (the title picture has a few white
# pixels there): the credits keep scrolling.
credits_risen() { count_above 50 0 100 640 140 255 255 255; }
wait_for "the credits do not scroll up" credits_risen

# Escape: the title comes back on Credits, drawn over the whole screen again.
title_back_on_credits() { title_shows Credits && [[ $(lower_half) == "$title_lower" ]]; }
press_key_until Escape title_back_on_credits

select_item Quit
press_key_until Return game_ended
expect_clean_quit
echo "menu smoke test passed"
