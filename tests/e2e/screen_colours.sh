# The scaled way shows every 16-bit colour exactly as a 16-bit window of the library did on
# a 24-bit display: the colour table reproduces the X driver's expansion.
source "$(dirname "$0")/lib/harness.bash"
start_xvfb
probe="$BUILD_DIR/tests/colourprobe"
"$probe" today > "$WORK/today.txt" || fail "the 16-bit window could not be shown"
"$probe" scaled > "$WORK/scaled.txt" || fail "the scaled window could not be shown"
[[ $(wc -l < "$WORK/today.txt") == 65536 ]] || fail "the 16-bit window gave no colours"
differing=$(paste "$WORK/today.txt" "$WORK/scaled.txt" | awk '$2 != $4' | wc -l)
((differing == 0)) || fail "$differing colours differ, first: $(paste "$WORK/today.txt" \
    "$WORK/scaled.txt" | awk '$2 != $4' | head -n 3 | tr '\n' ';')"
echo "screen colour test passed"
