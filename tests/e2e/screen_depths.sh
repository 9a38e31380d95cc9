# The game's window shows every 16-bit colour exactly as the colour table the frame was first
# converted through gives it, on displays of 15, 16 and 24 bits, and on one that refuses the
# shared-memory extension (the frame then goes to the window as the pixels themselves).
source "$(dirname "$0")/lib/harness.bash"
probe="$BUILD_DIR/tests/colourprobe"
for display in 15 16 24 "24 -extension MIT-SHM"; do
    read -r depth refusal <<< "$display"
    # shellcheck disable=SC2086 # the refusal is two arguments, or none
    start_xvfb 800x600 "$depth" $refusal
    "$probe" reference > "$WORK/reference.txt" || fail "no window on the $display-bit display"
    "$probe" scaled > "$WORK/scaled.txt" || fail "no frame shown on the $display-bit display"
    [[ $(wc -l < "$WORK/scaled.txt") == 65536 ]] || fail "the $display-bit display gave no colours"
    differing=$(paste "$WORK/reference.txt" "$WORK/scaled.txt" | awk '$2 != $4' | wc -l)
    ((differing == 0)) || fail "$display bits: $differing colours differ, first: $(paste \
        "$WORK/reference.txt" "$WORK/scaled.txt" | awk '$2 != $4' | head -n 3 | tr '\n' ';')"
    stop_xvfb
done
echo "screen depth test passed"
