#!/bin/bash
# The two files only the library reads, allegro.cfg and the patch set, damaged in every way
# the headless table of docs/robustness.md damages the game's own files, each in the real
# game with sound: start, Start, ten seconds with fire held, Escape, Quit. Every case must
# play and quit with status 0, with at most the one "Sound Error: " message the game shows
# when the library refuses its sound; the outcomes are the last section of
# docs/robustness.md, which this test keeps true (KORVASH_UPDATE_DOCS=1 writes it anew).
source "$(dirname "$0")/lib/harness.bash"

SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)
PAGE="$SOURCE_DIR/docs/robustness.md"
SECTION="## The library's own files"

# Samples of the capture louder than 1000 away from silence (unsigned 16-bit, 32768).
loud_samples() {
    [[ -s $AUDIO_CAPTURE ]] || {
        echo 0
        return
    }
    od -An -v -tu2 "$AUDIO_CAPTURE" |
        awk '{ for (i = 1; i <= NF; i++) { d = $i - 32768; if (d > 1000 || d < -1000) n++ } }
             END { print n + 0 }'
}

# The same bytes on every run, so that a case's outcome does not depend on the draw.
random_bytes() { perl -e 'srand(1337); print map { chr int rand 256 } 1 .. $ARGV[0]' "$1"; }

# A folder that runs like the game's: the library reads allegro.cfg beside the program it
# runs (the real file, not a link), and the game reads the patch set from its own folder.
stage_game() {
    STAGE="$WORK/game"
    rm -rf "$STAGE"
    mkdir "$STAGE"
    local entry
    for entry in "$GAME_DIR"/*; do
        ln -s "$entry" "$STAGE/"
    done
    rm "$STAGE/korvash" "$STAGE/allegro.cfg" "$STAGE/patches.dat"
    cp "$GAME_DIR/korvash" "$GAME_DIR/allegro.cfg" "$STAGE/"
    ln -s "$GAME_DIR/patches.dat" "$STAGE/patches.dat"
}

# damage FILE HOW: replaces the stage's FILE with a damaged one.
damage() {
    local file="$STAGE/$1" original="$GAME_DIR/$1" size
    size=$(stat -c %s "$original")
    rm -f "$file"
    case $2 in
        missing) ;;
        empty) : > "$file" ;;
        "truncated to half") head -c $((size / 2)) "$original" > "$file" ;;
        "random bytes") random_bytes "$size" > "$file" ;;
        # A valid file of another kind: a sound for the settings, a picture for the patches.
        "another kind")
            if [[ $1 == allegro.cfg ]]; then
                cp "$GAME_DIR/sfx/vulcan.wav" "$file"
            else
                cp "$GAME_DIR/graphics/kv.bmp" "$file"
            fi
            ;;
        "a directory") mkdir "$file" ;;
    esac
}

# Without its settings the library picks the graphics driver itself, and on this display it
# takes the full-screen one: the title is then found centred, with no window of the game's
# name. Sets SCREEN_DX and SCREEN_DY to where the title shows.
title_anywhere() {
    local at
    for at in "0 0" "80 60"; do
        read -r SCREEN_DX SCREEN_DY <<< "$at"
        on_title && return 0
    done
    return 1
}

# One game over the stage; sets OUTCOME, or fails the test.
play_once() {
    label=$1
    : > "$WORK/messages.log"
    rm -f "$AUDIO_CAPTURE"
    GAME_DIR=$STAGE start_game_until title_anywhere
    press_key_until Return playing
    hold_fire_for 10 "$label: "
    press_key_until Escape on_title
    select_item Quit
    press_key_until Return game_ended
    wait_for_exit
    ((GAME_STATUS == 0)) || fail "$label: Quit ended with status $GAME_STATUS"

    # A message's text may end with a line break of its own: blank lines are not messages.
    local messages sound="in silence"
    messages=$({ grep -v '^$' "$WORK/messages.log" || true; } | sed 's/.*/"&"/' | paste -sd, | sed 's/,/, /g')
    (($(loud_samples) > 1000)) && sound="with sound"
    if [[ -n $messages ]]; then
        (($(grep -cv '^$' "$WORK/messages.log") == 1)) || fail "$label: several messages: $messages"
        grep -q '^Sound Error: ' "$WORK/messages.log" || fail "$label: message $messages"
        OUTCOME="message $messages, then plays $sound"
    else
        OUTCOME="plays $sound"
    fi
}

# A damaged patch set can make the library ask for an impossible allocation, which it
# survives when malloc returns null (as it does outside the sanitizer build); the
# sanitizer would abort the game there instead of letting the library refuse the file.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1"

start_xvfb
stage_game
play_once "intact files"
[[ $OUTCOME == "plays with sound" ]] || fail "the intact files give: $OUTCOME"

table="| File | Damage | Outcome |"$'\n'"|---|---|---|"
for file in allegro.cfg patches.dat; do
    for how in missing empty "truncated to half" "random bytes" "another kind" "a directory"; do
        stage_game
        damage "$file" "$how"
        play_once "$file, $how"
        echo "$file, $how: $OUTCOME"
        table+=$'\n'"| \`$file\` | $how | $OUTCOME |"
    done
done

section="$SECTION

Written by \`tests/e2e/library_files.sh\`, which plays each case in the real game with its
sound driver (the headless table above cannot start one): start, Start, ten seconds with
fire held, Escape, Quit. Every case played and quit with status 0. When the library refuses
the sound set-up, the game shows its one \"Sound Error: \" message and plays on in silence;
\"with sound\" means the captured output was not silent. Without usable settings the library
chooses its drivers itself (on the test's display, the full-screen one).

$table"

if [[ -n ${KORVASH_UPDATE_DOCS:-} ]]; then
    # The headless table's part of the page stays as it is, a blank line before this one.
    {
        if grep -qx "$SECTION" "$PAGE"; then
            sed "/^$SECTION\$/,\$d" "$PAGE"
        else
            cat "$PAGE"
            echo
        fi
        echo "$section"
    } > "$WORK/page.md"
    cp "$WORK/page.md" "$PAGE"
fi
committed=$(sed -n "/^$SECTION\$/,\$p" "$PAGE")
[[ $committed == "$section" ]] || {
    diff <(echo "$committed") <(echo "$section") >&2 || true
    fail "docs/robustness.md is out of date: run this test with KORVASH_UPDATE_DOCS=1"
}
echo "library files test passed"
