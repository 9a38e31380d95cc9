#!/usr/bin/env bash
# Plays both songs and the four effects through the game's own allegro.cfg and patch set,
# with ALSA's output captured to a file, and fails when any of them comes out silent.
# Usage: audio_capture.sh <game folder> <build folder>
source "$(dirname "$0")/lib/harness.bash"
start_xvfb

# The library reads allegro.cfg from the folder of the running program, as the game does
# from its own folder, so the probe runs from a folder holding the game's sound set-up.
# The capture goes to the harness's AUDIO_CAPTURE, in this test's own folder.
stage="$WORK/stage"
mkdir "$stage"
cp "$BUILD_DIR/tools/korvash_audio_probe" "$GAME_DIR/allegro.cfg" "$GAME_DIR/patches.dat" "$stage/"
ln -s "$GAME_DIR/music" "$stage/music"
ln -s "$GAME_DIR/sfx" "$stage/sfx"

failures=0

# Prints: samples, peak distance from silence, RMS distance, samples louder than 1000.
# The capture holds unsigned 16-bit samples; silence is 32768.
measure() {
    od -An -v -tu2 "$1" | awk '
        { for (i = 1; i <= NF; i++) { d = $i - 32768; if (d < 0) d = -d;
              if (d > peak) peak = d; sum += d * d; n++; if (d > 1000) loud++ } }
        END { if (n == 0) n = 1; printf "%d %d %.0f %d\n", n, peak, sqrt(sum / n), loud }'
}

# play <file> <milliseconds> <minimum loud samples> [minimum length in seconds] [minimum peak]
play() {
    local file=$1 ms=$2 minLoud=$3 minLength=${4:-0} minPeak=${5:-3000}
    rm -f "$AUDIO_CAPTURE"
    # The probe is a test tool: the library's own allocations are not its leaks.
    if ! (cd "$stage" && ASAN_OPTIONS=detect_leaks=0 timeout 120 ./korvash_audio_probe "$file" "$ms") \
        >"$WORK/probe.log" 2>&1; then
        echo "FAIL $file: the probe failed"
        cat "$WORK/probe.log"
        failures=$((failures + 1))
        return
    fi
    if [[ $file == *.mid ]]; then
        if ! grep -q '^midi DIGMID' "$WORK/probe.log"; then
            echo "FAIL $file: music did not go through the software synthesiser"
            cat "$WORK/probe.log"
            failures=$((failures + 1))
            return
        fi
        local length
        length=$(awk '/^length/ { print $2 }' "$WORK/probe.log")
        if ((length < minLength)); then
            echo "FAIL $file: the library measures ${length} s, wanted at least ${minLength} s"
            failures=$((failures + 1))
        else
            echo "ok   $file lasts ${length} s"
        fi
    fi
    if [[ ! -s $AUDIO_CAPTURE ]]; then
        echo "FAIL $file: nothing was captured"
        failures=$((failures + 1))
        return
    fi
    local n peak rms loud
    read -r n peak rms loud < <(measure "$AUDIO_CAPTURE")
    if ((peak < minPeak || loud < minLoud)); then
        echo "FAIL $file: silent (peak $peak, rms $rms, $loud loud of $n samples)"
        failures=$((failures + 1))
    else
        echo "ok   $file: peak $peak, rms $rms, $loud loud of $n samples"
    fi
}

play music/stage1.mid 5000 20000 60
play music/boss1.mid 5000 20000 300
play music/victory.mid 3000 10000 3
play sfx/vulcan.wav 800 300
# One beam is quiet: the boss fires it a hundred times a second, and the copies add up.
play sfx/beam.wav 800 300 0 1500
play sfx/meteordestroyed.wav 1800 5000
play sfx/power_up.wav 1200 2000

if [[ -s $WORK/messages.log ]]; then
    echo "FAIL: message boxes were shown:"
    cat "$WORK/messages.log"
    failures=$((failures + 1))
fi

((failures == 0)) || fail "$failures audio check(s) failed"
echo "all songs and effects are audible"
