#!/usr/bin/env bash
# Reading a recording costs what was read and no more: --verify of /dev/zero, of an endless
# pipe, of a 250 MB file refused by its first line and of one refused further in, each
# measured for its peak memory against a small refusal's; and running out of memory while
# a long game plays is a message and status 2.
#   bounded_reading.sh GAME_FOLDER PEAKMEMORY GOLDEN_FOLDER
set -euo pipefail
GAME_DIR=$(cd "$1" && pwd)
PEAK=$2
DIES_EARLY=$(cd "$3" && pwd)/dies_early.kvr
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$GAME_DIR"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
MIB=1024 # KiB

# refused KIB_ABOVE_SMALL TEXT FILE [SHELL_PIPE]: --verify FILE ends with status 2, says TEXT,
# and held at most KIB_ABOVE_SMALL more than the refusal of a small file did.
refused() {
    local above=$1 text=$2 file=$3 status peak
    set +e
    if [[ -n ${4:-} ]]; then
        bash -c "$4" | "$PEAK" ./korvash --verify "$file" 2> "$WORK/err"
    else
        "$PEAK" ./korvash --verify "$file" < /dev/null 2> "$WORK/err"
    fi
    status=$?
    set -e
    peak=$(sed -n 's/^peak //p' "$WORK/err")
    echo "$file${4:+ from '$4'}: status $status, peak $((peak / MIB)) MiB: $(grep -v '^peak' "$WORK/err")"
    [[ $status == 2 ]] || fail "$file: status $status, expected 2"
    grep -q "$text" "$WORK/err" || fail "$file: not refused with '$text'"
    ((peak <= small + above)) || fail "$file: held $((peak - small)) KiB more than a small refusal"
}

printf 'not a recording\n' > "$WORK/small.kvr"
"$PEAK" ./korvash --verify "$WORK/small.kvr" 2> "$WORK/err" && fail "the small file verified"
small=$(sed -n 's/^peak //p' "$WORK/err")

# AddressSanitizer keeps shadow memory and red zones beside every allocation.
sanitized=0
ldd ./korvash | grep -q libasan && sanitized=1
# What reading BYTES (in MiB) may cost: the bytes and 8 MiB; in a sanitizer build, half as
# much again for its own bookkeeping. Two copies of the file would be over it either way.
read_cost() { echo $((($1 + sanitized * $1 / 2 + 8) * MIB)); }

# Refused by the first bytes: no more than a piece of reading.
refused $((8 * MIB)) "binary data" /dev/zero
refused $((8 * MIB)) "not a Korvash replay file" /dev/stdin "yes 'no recording'"
truncate -s 250M "$WORK/large.kvr"
printf 'not a recording\n' | dd of="$WORK/large.kvr" conv=notrunc status=none
refused $((8 * MIB)) "not a Korvash replay file" "$WORK/large.kvr"
# A good header, then 250 MB of a damaged body: read once, never a second copy.
head -n 6 "$DIES_EARLY" > "$WORK/body.kvr"
truncate -s 250M "$WORK/body.kvr"
refused "$(read_cost 250)" "binary data" "$WORK/body.kvr"
# A good header, then an endless pipe of key lines: the cap and its one byte, then refused.
refused "$(read_cost 256)" "larger than 256 MiB" /dev/stdin \
    "head -n 5 '$DIES_EARLY'; echo 'ticks 10000000'; yes '1 -'"

# Ten million ticks (10 MB of keys) under a memory limit 2 MiB above what the short golden
# game needs, found by halving: a message and status 2, never an abort.
{
    head -n 4 "$DIES_EARLY"
    printf 'ticks 10000000\n0 -\nend\n'
} > "$WORK/long.kvr"
if ((sanitized)); then
    # AddressSanitizer reserves terabytes of address space: a limit on it means nothing.
    echo "bounded reading: all checks passed (no memory limit case in a sanitizer build)"
    exit 0
fi
fits() { (ulimit -v "$1" && exec ./korvash --verify "$DIES_EARLY") > /dev/null 2>&1; }
low=$((16 * MIB)) high=$((1024 * MIB))
fits "$high" || fail "the short game does not verify in 1 GiB"
while ((high - low > MIB)); do
    middle=$(((low + high) / 2))
    if fits "$middle"; then high=$middle; else low=$middle; fi
done
set +e
(ulimit -v $((high + 2 * MIB)) && exec ./korvash --verify "$WORK/long.kvr") > /dev/null 2> "$WORK/err"
status=$?
set -e
echo "ten million ticks in $(((high + 2 * MIB) / MIB)) MiB: status $status: $(cat "$WORK/err")"
[[ $status == 2 ]] || fail "out of memory: status $status, expected 2"
grep -q "long.kvr: not enough memory" "$WORK/err" || fail "out of memory: said $(cat "$WORK/err")"
echo "bounded reading: all checks passed"
