#!/usr/bin/env bash
# Records a scripted stretch of play through the game folder's allegro.cfg and patch set
# (tools/mixcapture: the stage song with the level-3 vulcan firing, explosions and
# power-ups, then the boss song with the vulcan, the boss's beam bursts and explosions;
# once with the songs alone, once with the effects) and prints the figures of each part.
#   scripts/measure_mix.sh [--stage SECONDS] [--boss SECONDS] [--keep FOLDER] [build dir]
# Levels are in dBFS, left and right; "over music" is how far each channel's loudness with
# the effects lies above the same stretch of song alone, left then right. --keep copies the raw
# captures (unsigned 16-bit stereo, 44.1 kHz) into FOLDER for tools/korvash_audiometer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stage=20
boss=60
keep=""
while (($# > 0)); do
    case $1 in
    --stage) stage=$2; shift 2 ;;
    --boss) boss=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -*) echo "usage: $0 [--stage SECONDS] [--boss SECONDS] [--keep FOLDER] [build dir]" >&2; exit 2 ;;
    *) break ;;
    esac
done
build=$(cd "${1:-$root/build}" && pwd)
source "$root/tests/e2e/lib/harness.bash" "$build/game" "$build"
start_xvfb

# The library's ALSA output goes through the file plugin into a FIFO that the capture
# program reads at the mixer's rate.
fifo="$WORK/audio.fifo"
cat > "$HOME/.asoundrc" <<ASOUND
pcm.!default { type file; slave.pcm "nullsink"; file "$fifo"; format "raw" }
pcm.nullsink { type null }
ASOUND
mkdir "$WORK/capture"
if ! ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$BUILD_DIR/tools/korvash_mix_capture" --stage "$stage" --boss "$boss" \
    "$GAME_DIR" "$fifo" "$WORK/capture" >"$WORK/capture.log" 2>&1; then
    grep -v '^ALSA lib' "$WORK/capture.log" >&2
    fail "the capture program failed"
fi
grep -v '^ALSA lib' "$WORK/capture.log"

meter() { "$BUILD_DIR/tools/korvash_audiometer" "$@"; }
# field <meter output> <name> <column>
field() { awk -v n="$2" -v c="$3" '$1 == n { print $c }' <<<"$1"; }

printf '%-6s %-6s %15s %15s %9s %8s %5s\n' part pass "peak L R" "rms L R" clipped "clip %" gaps
for part in stage boss; do
    for pass in music mix; do
        m=$(meter "$WORK/capture/$part-$pass.raw")
        printf '%-6s %-6s %7s %7s %7s %7s %4s %4s %8s %5s\n' "$part" "$pass" \
            "$(field "$m" peak 2)" "$(field "$m" peak 3)" "$(field "$m" rms 2)" \
            "$(field "$m" rms 3)" "$(field "$m" clipped 2)" "$(field "$m" clipped 3)" \
            "$(field "$m" clipped_pct 2)" "$(field "$m" gaps 2)"
        declare "left_${part}_${pass}=$(field "$m" rms 2)" "right_${part}_${pass}=$(field "$m" rms 3)"
    done
done
for part in stage boss; do
    left_music="left_${part}_music" left_mix="left_${part}_mix"
    right_music="right_${part}_music" right_mix="right_${part}_mix"
    awk -v p="$part" -v l="${!left_mix}" -v lm="${!left_music}" -v r="${!right_mix}" \
        -v rm="${!right_music}" 'BEGIN { printf "over music %-5s %+.2f %+.2f dB (rms with " \
        "effects minus the song alone, left and right)\n", p, l - lm, r - rm }'
done
if [[ -n $keep ]]; then
    mkdir -p "$keep"
    cp "$WORK"/capture/*.raw "$keep/"
fi
