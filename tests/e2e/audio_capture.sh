#!/usr/bin/env bash
# Plays both songs and the four effects through the game's own allegro.cfg and patch set,
# with ALSA's output captured to a file, and fails when any of them comes out silent.
# Usage: audio_capture.sh <game folder> <build folder>
set -euo pipefail

game=$1
build=$2
probe=$build/tools/korvash_audio_probe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The library reads allegro.cfg from the folder of the running program, as the game does
# from its own folder, so the probe runs from a folder holding the game's sound set-up.
cp "$probe" "$work/"
cp "$game/allegro.cfg" "$game/patches.dat" "$work/"
ln -s "$game/music" "$work/music"
ln -s "$game/sfx" "$work/sfx"

# ALSA reads ~/.asoundrc: the default device becomes a file of raw samples in the current
# folder, behind a null device, so nothing needs a sound card.
mkdir "$work/home" "$work/bin"
cat >"$work/home/.asoundrc" <<'EOF'
pcm.!default { type file; slave.pcm "nullsink"; file "out.raw"; format "raw" }
pcm.nullsink { type null }
EOF

# A message box on X11 runs xmessage and waits for a click; record it instead.
cat >"$work/bin/xmessage" <<EOF
#!/bin/sh
echo "\$*" >>"$work/messages.txt"
exit 101
EOF
chmod +x "$work/bin/xmessage"

failures=0

# Prints: samples, peak distance from silence, RMS distance, samples louder than 1000.
# The capture holds unsigned 16-bit samples; silence is 32768.
measure() {
    od -An -v -tu2 "$1" | awk '
        { for (i = 1; i <= NF; i++) { d = $i - 32768; if (d < 0) d = -d;
              if (d > peak) peak = d; sum += d * d; n++; if (d > 1000) loud++ } }
        END { if (n == 0) n = 1; printf "%d %d %.0f %d\n", n, peak, sqrt(sum / n), loud }'
}

# play <file> <milliseconds> <minimum loud samples> [minimum length in seconds]
play() {
    local file=$1 ms=$2 minLoud=$3 minLength=${4:-0}
    rm -f "$work/out.raw"
    if ! (cd "$work" && HOME="$work/home" PATH="$work/bin:$PATH" \
        timeout 120 xvfb-run -a ./korvash_audio_probe "$file" "$ms") >"$work/probe.log" 2>&1; then
        echo "FAIL $file: the probe failed"
        cat "$work/probe.log"
        failures=$((failures + 1))
        return
    fi
    if [[ $file == *.mid ]]; then
        if ! grep -q '^midi DIGMID' "$work/probe.log"; then
            echo "FAIL $file: music did not go through the software synthesiser"
            cat "$work/probe.log"
            failures=$((failures + 1))
            return
        fi
        local length
        length=$(awk '/^length/ { print $2 }' "$work/probe.log")
        if ((length < minLength)); then
            echo "FAIL $file: the library measures ${length} s, wanted at least ${minLength} s"
            failures=$((failures + 1))
        else
            echo "ok   $file lasts ${length} s"
        fi
    fi
    if [[ ! -s $work/out.raw ]]; then
        echo "FAIL $file: nothing was captured"
        failures=$((failures + 1))
        return
    fi
    local n peak rms loud
    read -r n peak rms loud < <(measure "$work/out.raw")
    if ((peak < 3000 || loud < minLoud)); then
        echo "FAIL $file: silent (peak $peak, rms $rms, $loud loud of $n samples)"
        failures=$((failures + 1))
    else
        echo "ok   $file: peak $peak, rms $rms, $loud loud of $n samples"
    fi
}

play music/stage1.mid 5000 20000 60
play music/boss1.mid 5000 20000 120
play sfx/vulcan.wav 800 300
play sfx/beam.wav 800 1000
play sfx/meteordestroyed.wav 1800 5000
play sfx/power_up.wav 1200 2000

if [[ -s $work/messages.txt ]]; then
    echo "FAIL: message boxes were shown:"
    cat "$work/messages.txt"
    failures=$((failures + 1))
fi

if ((failures > 0)); then
    echo "$failures audio check(s) failed"
    exit 1
fi
echo "all songs and effects are audible"
