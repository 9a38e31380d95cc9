#!/usr/bin/env bash
# The replay options of the real program, from outside: exit statuses, messages, and the
# first differing tick named when a golden game is altered.
#   replay_cli.sh GAME_FOLDER GOLDEN_FOLDER
set -euo pipefail
GAME_DIR=$(cd "$1" && pwd)
GOLDEN=$(cd "$2" && pwd)/stage_clear.kvr
DIES_EARLY=$(cd "$2" && pwd)/dies_early.kvr
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$GAME_DIR"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the game with the given arguments; sets $status, $out and $err.
run() {
    set +e
    ./korvash "$@" > "$WORK/out" 2> "$WORK/err"
    status=$?
    set -e
    out=$(cat "$WORK/out")
    err=$(cat "$WORK/err")
}

expect() { # status, text expected in stderr, then the arguments
    local want=$1 text=$2
    shift 2
    run "$@"
    [[ $status == "$want" ]] || fail "korvash $*: status $status, expected $want; stderr: $err"
    [[ $err == *"$text"* ]] || fail "korvash $*: stderr lacks \"$text\": $err"
}

# Options the game does not know: the usage, status 2.
expect 2 "unknown option \"--fly\"" --fly
[[ $err == *"usage: korvash"* ]] || fail "no usage text: $err"
expect 2 "--expect and --digest-every belong to --verify" --replay x --expect 00

# Files that are not games: status 2 and why, for both --verify and --replay (which refuses
# before it opens a window: there is no display here).
: > "$WORK/empty.kvr"
head -c 300 "$GOLDEN" > "$WORK/truncated.kvr"
head -c 2000 /dev/urandom > "$WORK/garbage.kvr"
sed '1s/.*/korvash-replay 7/' "$GOLDEN" > "$WORK/newer.kvr"
sed '3s/.*/data 0000000000000000/' "$GOLDEN" > "$WORK/otherlevel.kvr"
# The data hash of every game recorded while the game had one stage.
sed '3s/.*/data 8ddb25e669989298/' "$GOLDEN" > "$WORK/onestage.kvr"
for option in --verify --replay; do
    DISPLAY= expect 2 "empty.kvr: the file is empty" $option "$WORK/empty.kvr"
    DISPLAY= expect 2 "the file ends in the middle of a line" $option "$WORK/truncated.kvr"
    DISPLAY= expect 2 "garbage.kvr: line" $option "$WORK/garbage.kvr"
    DISPLAY= expect 2 "format version 7; this game reads version 1" $option "$WORK/newer.kvr"
    DISPLAY= expect 2 "recorded with other level" $option "$WORK/otherlevel.kvr"
    DISPLAY= expect 2 "recorded with other level" $option "$WORK/onestage.kvr"
    DISPLAY= expect 2 "cannot be read: No such file" $option "$WORK/missing.kvr"
    [[ -z $out ]] || fail "$option printed digests of a refused file: $out"
done

# The golden game verifies; digest lines every N ticks and a final line.
expect 0 "" --verify "$GOLDEN" --digest-every 2500
final=$(awk '/^digests$/ {d = 1; next} d && $1 != "end" {last = $0} END {print last}' "$GOLDEN")
[[ $out == "tick 0 "*$'\n'"tick 2500 "*$'\n'"tick 5000 "*$'\n'"tick 7500 "*$'\n'"final ${final}" ]] ||
    fail "unexpected digest lines: $out"
expect 0 "" --verify "$GOLDEN" --expect "${final#* }"

# A wrong expectation fails.
expect 1 "differs from the expected 00000000000000aa" --verify "$GOLDEN" --expect aa

# Keys changed from tick 3000 on: the first differing tick is 3000.
awk 'BEGIN {done = 0} /^[0-9]+ / && !done && $1 + 0 > 3000 {print "3000 -"; done = 1} {print}' \
    "$GOLDEN" > "$WORK/altered.kvr"
expect 1 "first differing tick 3000: digest" --verify "$WORK/altered.kvr"

# A file whose play ends before its recorded ticks, with a digest for a tick after that end:
# both are said, and the digest is not read from past the end of play.
ended=$(sed -n 's/^ticks //p' "$DIES_EARLY")
sed -e "s/^ticks .*/ticks $((ended + 900))/" -e "s/^end\$/$((ended + 500)) 0123456789abcdef\nend/" \
    "$DIES_EARLY" > "$WORK/early.kvr"
expect 1 "first differing tick $((ended + 500)): play had ended" --verify "$WORK/early.kvr"
[[ $err == *"play ended in tick $((ended - 1)), before the $((ended + 900)) recorded ticks"* ]] ||
    fail "the early end of play was not said: $err"

# Started outside its data folder: one message that says so.
mkdir "$WORK/elsewhere"
(cd "$WORK/elsewhere" && "$GAME_DIR/korvash" --verify "$GOLDEN") 2> "$WORK/err" && fail "verified outside the data folder"
grep -q "^korvash: its data folder is missing: $WORK/elsewhere/levels was not found" "$WORK/err" ||
    fail "outside the data folder: $(cat "$WORK/err")"

echo "replay command line: all checks passed"
