# The atomic writer from outside the process: each failing system call, a real full file
# system, two writers at once and a writer killed at any moment leave the earlier file or
# the new one, whole, and a FIFO with a reader gets the bytes.
#   atomicfile_faults.sh ATOMICWRITE SAVEFAULT_LIBRARY
set -euo pipefail
writer=$1
fault_library=$2
# A sanitizer build's writer wants its runtime first among the preloaded libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# payload CHARACTER BYTES: BYTES copies of CHARACTER.
payload() { head -c "$2" /dev/zero | tr '\0' "$1"; }
# Nothing but the target stays in the folder.
only_target() {
    local left
    left=$(find "$1" -mindepth 1 -name '.*' | head -n1)
    [[ -z $left ]] || fail "$2: a temporary file was left behind: $left"
}

# Each call of the writer failing in turn: the message names the fault, the earlier file is
# kept and says so, no temporary file is left.
mkdir "$work/faults"
target=$work/faults/game.kvr
while read -r fault reason; do
    printf 'old game\n' > "$target"
    set +e
    said=$(payload n 10000 | KORVASH_SAVE_FAULT=$fault KORVASH_SAVE_FOLDER=$work/faults \
        LD_PRELOAD=$fault_library "$writer" "$target")
    status=$?
    set -e
    [[ $status == 1 ]] || fail "$fault: status $status, expected 1"
    [[ $said == "$reason; earlier kept: yes" ]] || fail "$fault: said '$said'"
    [[ $(cat "$target") == "old game" ]] || fail "$fault: the earlier file changed"
    only_target "$work/faults" "$fault"
done <<'TABLE'
write No space left on device
fsync Input/output error
close Input/output error
rename Input/output error
TABLE

# A folder that cannot be written (a user's, not root's, who writes anywhere).
if [[ $(id -u) != 0 ]]; then
    mkdir "$work/readonly"
    printf 'old game\n' > "$work/readonly/game.kvr"
    chmod 500 "$work/readonly"
    set +e
    said=$(printf 'new\n' | "$writer" "$work/readonly/game.kvr")
    set -e
    chmod 700 "$work/readonly"
    [[ $said == "Permission denied; earlier kept: yes" ]] || fail "read-only folder: said '$said'"
    [[ $(cat "$work/readonly/game.kvr") == "old game" ]] || fail "read-only folder: the file changed"
fi

# A FIFO with a reader is written in place. The writer does not wait for a reader, and the
# reader started here may not have opened the FIFO yet: the write is tried until it has.
mkfifo "$work/pipe"
cat "$work/pipe" > "$work/piped" 2>/dev/null &
reader=$!
written=0
for _ in $(seq 200); do
    if printf 'through the pipe\n' | "$writer" "$work/pipe" > /dev/null; then
        written=1
        break
    fi
    sleep 0.05
done
if ((!written)); then
    kill "$reader" 2>/dev/null || true
    fail "the FIFO with a reader was not written"
fi
wait "$reader"
[[ $(cat "$work/piped") == "through the pipe" ]] || fail "the FIFO's reader got '$(cat "$work/piped")'"
[[ -p $work/pipe ]] || fail "the FIFO was replaced"

# Two writers at once: the file is one of the two, whole.
mkdir "$work/race"
a=$(payload a 1000000 | md5sum)
b=$(payload b 1000000 | md5sum)
for _ in $(seq 20); do
    payload a 1000000 | "$writer" "$work/race/game.kvr" &
    first=$!
    payload b 1000000 | "$writer" "$work/race/game.kvr" || fail "the second writer failed"
    wait "$first" || fail "the first writer failed"
    sum=$(md5sum < "$work/race/game.kvr")
    [[ $sum == "$a" || $sum == "$b" ]] || fail "two writers left a mixture"
done
only_target "$work/race" "two writers"

# Killed at any moment: the earlier file or the new one, whole. The kills are spread over
# 0 to 200 ms, longer than the whole save of 8 MB takes here (about 110 ms), so they fall
# before, during and after it. A kill leaves its temporary file (nothing could
# remove it), which is not the target and is removed here between rounds.
mkdir "$work/kill"
payload o 100 > "$work/kill/game.kvr"
old=$(md5sum < "$work/kill/game.kvr")
new=$(payload n 8000000 | md5sum)
payload n 8000000 > "$work/new"
replaced=0
for round in $(seq 40); do
    "$writer" "$work/kill/game.kvr" < "$work/new" &
    victim=$!
    sleep "0.$(printf '%03d' $((round * 5)))"
    kill -KILL "$victim" 2>/dev/null || true
    wait "$victim" 2>/dev/null || true
    sum=$(md5sum < "$work/kill/game.kvr")
    if [[ $sum == "$new" ]]; then
        replaced=$((replaced + 1))
        payload o 100 > "$work/kill/game.kvr"
    else
        [[ $sum == "$old" ]] || fail "a kill in round $round left neither file whole"
    fi
    find "$work/kill" -name '.game.kvr.*' -delete
done
echo "kills: $replaced of 40 writes had finished"

# A real full file system, where this machine lets us mount one (root, as CI is): a private
# mount namespace, so the mount goes with the test.
if [[ $(id -u) == 0 ]] && unshare -m true 2>/dev/null; then
    mkdir "$work/full"
    unshare -m bash -euc '
        full=$1 writer=$2
        mount -t tmpfs -o size=256k tmpfs "$full"
        printf "old game\n" > "$full/game.kvr"
        head -c 1000000 /dev/zero > "$full/filler" 2>/dev/null || true
        set +e
        said=$(head -c 100000 /dev/zero | tr "\0" n | "$writer" "$full/game.kvr")
        status=$?
        set -e
        [[ $status == 1 && $said == "No space left on device; earlier kept: yes" ]] ||
            { echo "FAIL: full disk: status $status, said $said" >&2; exit 1; }
        [[ $(cat "$full/game.kvr") == "old game" ]] || { echo "FAIL: full disk: the earlier file changed" >&2; exit 1; }
        [[ -z $(find "$full" -name ".*" -mindepth 1) ]] || { echo "FAIL: full disk: a temporary file stayed" >&2; exit 1; }
        rm "$full/filler"
        head -c 100000 /dev/zero | tr "\0" n | "$writer" "$full/game.kvr" ||
            { echo "FAIL: with room again the file was not replaced" >&2; exit 1; }
        [[ $(stat -c %s "$full/game.kvr") == 100000 ]] || { echo "FAIL: the replacement is not whole" >&2; exit 1; }
        umount "$full"
    ' full "$work/full" "$writer" || fail "the full file system case failed"
else
    echo "no full file system case: it needs root and mount namespaces"
fi
echo "atomic writer fault tests passed"
