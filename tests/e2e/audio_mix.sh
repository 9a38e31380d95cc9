#!/usr/bin/env bash
# Plays a scripted stretch of play through the game's own allegro.cfg and patch set with
# scripts/measure_mix.sh (the stage song with the vulcan firing, then the boss song with
# the vulcan, the boss's beam bursts and explosions, each once with the songs alone) and
# checks the mix: nothing silent, fewer than 0.01% of samples at full scale, and the
# effects at least 3 dB above the music on both channels.
# Usage: audio_mix.sh <game folder> <build folder>
source "$(dirname "$0")/lib/harness.bash"
root=$(cd "$(dirname "$0")/../.." && pwd)

# A machine so busy that the mixer stalls starts effects meant to follow each other in the
# same instant, piled up in step: that capture says more about the machine than the mix,
# so it is taken once more.
capture() {
    TMPDIR="$WORK" "$root/scripts/measure_mix.sh" --stage 8 --boss 20 "$BUILD_DIR" >"$WORK/mix.txt" 2>&1
}
disturbed() {
    awk '/-mix: / { for (i = 1; i <= NF; i++) {
             if ($i == "later;" && $(i - 1) > 5) bad = 1
             if ($i == "ms" && $(i - 1) > 100) bad = 1 } }
         END { exit !bad }' "$WORK/mix.txt"
}
for attempt in 1 2; do
    capture || { cat "$WORK/mix.txt"; fail "the capture failed"; }
    disturbed || break
    echo "attempt $attempt: the machine stalled the mixer:"
    grep -- '-mix: ' "$WORK/mix.txt"
done
cat "$WORK/mix.txt"

failures=0
check() {
    if ! awk "BEGIN { exit !($1) }"; then
        echo "FAIL: $2"
        failures=$((failures + 1))
    fi
}
# Rows: part pass peakL peakR rmsL rmsR clippedL clippedR clip% gaps.
while read -r part pass _ _ rmsL rmsR _ _ clipped gaps; do
    check "$rmsL > -40 && $rmsR > -40" "$part $pass is silent (rms $rmsL $rmsR dBFS)"
    check "$gaps == 0" "$part $pass falls silent ($gaps gaps)"
    check "$clipped < 0.01" "$part $pass: $clipped% of the samples at full scale"
done < <(awk '($1 == "stage" || $1 == "boss") && ($2 == "music" || $2 == "mix")' "$WORK/mix.txt")
while read -r _ _ part left right _; do
    check "$left >= 3 && $right >= 3" \
        "$part: the effects are only $left dB (left) and $right dB (right) above the music"
done < <(grep '^over music' "$WORK/mix.txt")
(($(grep -c '^over music' "$WORK/mix.txt") == 2)) || fail "no loudness comparison in the output"

((failures == 0)) || fail "$failures mix check(s) failed"
echo "the mix is clear and the effects are heard over the music"
