# The real game under Xvfb: Start shows the play screen with its heads-up display, Escape
# brings the title back on "Start", Quit ends the process.
source "$(dirname "$0")/lib/harness.bash"
start_xvfb
start_game

# The title's item, white on black, centred on (320, 240).
item_pixels() { count_colour 280 240 80 8 255 255 255; }
start_pixels=$(item_pixels)
(( start_pixels > 20 )) || fail "no Start on the title ($start_pixels white pixels)"

press Return
sleep 1

# "Life: " in blue from (10, 10); the life bar, colour value 255 (blue with a little green
# in 16-bit colour), from x 50 to 200 in rows 0 to 20; white weapon and score texts in the
# band at the top.
label=$(count_colour 10 10 40 8 0 0 255)
(( label > 20 )) || fail "no blue 'Life: ' label at (10, 10) ($label pixels)"
bar=$(count_colour 58 0 142 21 0 28 255)
(( bar > 2500 )) || fail "no full life bar ($bar pixels)"
band_text=$(count_colour 0 0 640 26 255 255 255)
(( band_text > 150 )) || fail "no white text in the heads-up band ($band_text pixels)"
[[ $(item_pixels) != "$start_pixels" ]] || fail "the title item is still shown"

press Escape
sleep 0.3
[[ $(item_pixels) == "$start_pixels" ]] || fail "Escape did not bring back the title on Start"
(( $(count_colour 10 10 40 8 0 0 255) == 0 )) || fail "the heads-up display is still shown"

press Down
press Down
press Return
expect_clean_quit
echo "play smoke test passed"
