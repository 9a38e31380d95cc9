# korvash --scores and --replay-best from the command line, headless: their statuses and
# what they say for an empty, a damaged and an unnamed hall of fame. Every run has a private
# data folder.
#   scores_cli.sh GAME_FOLDER
set -euo pipefail
game=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# run EXPECTED_STATUS ARGS...: runs the game from its folder; its output in $work/out and
# $work/err.
run() {
    local expected=$1 status=0
    shift
    (cd "$game" && ./korvash "$@") > "$work/out" 2> "$work/err" || status=$?
    ((status == expected)) || fail "korvash $* ended with $status, not $expected: $(cat "$work/err")"
}

run 0 --scores
grep -qx "The hall of fame is empty ($XDG_DATA_HOME/korvash/halloffame.txt)." "$work/out" ||
    fail "--scores on no table said: $(cat "$work/out")"
[[ ! -e $XDG_DATA_HOME/korvash ]] || fail "--scores made the data folder for nothing"
run 2 --replay-best 1
grep -q "the hall of fame has 0 entries: there is no place 1" "$work/err" ||
    fail "--replay-best 1 on no table said: $(cat "$work/err")"

mkdir -p "$XDG_DATA_HOME/korvash"
printf 'korvash-hall-of-fame 9\nend\n' > "$XDG_DATA_HOME/korvash/halloffame.txt"
run 0 --scores
[[ $(grep -c . "$work/err") == 1 ]] || fail "a later format gave not one line: $(cat "$work/err")"
grep -q "format \"9\"; this game reads format 1; kept as halloffame.txt.damaged-" "$work/err" ||
    fail "a later format was not set aside as such: $(cat "$work/err")"
aside=("$XDG_DATA_HOME"/korvash/halloffame.txt.damaged-*)
[[ -f ${aside[0]} && $(head -n 1 "${aside[0]}") == "korvash-hall-of-fame 9" ]] ||
    fail "the damaged table was not kept aside whole"

# An entry of an earlier version is replayed once: a golden game that does not come to the
# entry's score no longer verifies, and the verdict is kept in the table.
golden=$(cd "$(dirname "$0")/../replays" && pwd)/dies_early.kvr
cp "$golden" "$XDG_DATA_HOME/korvash/old.kvr"
printf 'korvash-hall-of-fame 1\nentry 999999 destroyed 1 5 2026-12-31 23:59 unchecked - - old.kvr old\nend\n' \
    > "$XDG_DATA_HOME/korvash/halloffame.txt"
run 0 --scores
grep -q "999999  destroyed      1  2026-12-31 23:59  old           (no longer verifies) $XDG_DATA_HOME/korvash/old.kvr" "$work/out" ||
    fail "an entry its recording does not reach was not shown as such: $(cat "$work/out")"
grep -q "^entry 999999 destroyed 1 5 2026-12-31 23:59 fails " "$XDG_DATA_HOME/korvash/halloffame.txt" ||
    fail "the verdict was not kept: $(cat "$XDG_DATA_HOME/korvash/halloffame.txt")"
run 2 --replay-best 1
grep -q "no longer verifies under this version" "$work/err" ||
    fail "--replay-best played an entry that no longer verifies: $(cat "$work/err")"

run 2 --scores --replay-best 1
grep -q "only one of" "$work/err" || fail "two modes together were not refused"
run 2 --name "far too long a name"
grep -q -- "--name needs 1 to 12 printable ASCII characters" "$work/err" ||
    fail "a long name was not refused: $(cat "$work/err")"

# Without any folder to name there is nothing to print.
(cd "$game" && env -u HOME -u XDG_DATA_HOME ./korvash --scores) > "$work/out" 2> "$work/err" &&
    fail "--scores without HOME or XDG_DATA_HOME succeeded"
grep -q "neither XDG_DATA_HOME nor HOME names a folder" "$work/err" ||
    fail "--scores without a folder said: $(cat "$work/err")"
echo "scores_cli: all checks passed"
