# The real game under Xvfb: the title shows "Start", Down and Up change the item, Credits
# scrolls until Escape, Quit ends the process with status 0.
source "$(dirname "$0")/lib/harness.bash"
start_xvfb
start_game

# The selected item is written white on black, centred on (320, 240): 8x8 glyphs.
item_pixels() { count_colour 280 240 80 8 255 255 255; }
start_pixels=$(item_pixels)
(( start_pixels > 20 )) || fail "no item text at the centre ($start_pixels white pixels)"

press Down
credits_pixels=$(item_pixels)
[[ $credits_pixels != "$start_pixels" ]] || fail "Down did not change the item"
press Up
[[ $(item_pixels) == "$start_pixels" ]] || fail "Up did not return to Start"

# Credits: the block rises from the bottom; after two seconds the first heading is near
# y 280, well inside the screen, and no item text is left at the centre row alone.
press Down
press Return
sleep 2
screen_text=$(count_colour 0 0 640 480 255 255 255)
(( screen_text > 100 )) || fail "credits do not show ($screen_text white pixels)"
press Escape
sleep 0.3
[[ $(item_pixels) == "$credits_pixels" ]] || fail "Escape did not return to the menu on Credits"

press Down
press Return
expect_clean_quit
echo "menu smoke test passed"
