# The installed launcher, driven with a stand-in program in a scratch install tree: it
# starts the program inside the data folder with the game's settings, passes every argument
# through (replay files made absolute from where the player stands), and refuses a missing
# or unreadable data folder with one message and status 1.
source "$(dirname "$0")/lib/harness.bash"
launcher=$BUILD_DIR/packaging/korvash
[[ -x $launcher ]] || fail "no launcher at $launcher"

tree=$WORK/tree
data=$tree/share/games/korvash
mkdir -p "$tree/games" "$tree/lib/games/korvash" "$data" "$WORK/caller" "$WORK/bin"
cp "$launcher" "$tree/games/korvash"
cat > "$tree/lib/games/korvash/korvash" <<'PROGRAM'
#!/bin/sh
echo "cwd=$(pwd)"
echo "ALLEGRO=$ALLEGRO"
for arg; do echo "arg=$arg"; done
PROGRAM
chmod +x "$tree/lib/games/korvash/korvash"
echo "[graphics]" > "$data/allegro.cfg"
# Players often reach the launcher through a link on their PATH.
ln -s "$tree/games/korvash" "$WORK/bin/korvash-link"

cd "$WORK/caller"
env -u ALLEGRO "$WORK/bin/korvash-link" --record a.rec --replay=sub/b.rec --verify /abs/c.rec \
    --expect 'x y' "two words" > "$WORK/out.txt"
cat > "$WORK/expected.txt" <<EXPECTED
cwd=$data
ALLEGRO=$data
arg=--record
arg=$WORK/caller/a.rec
arg=--replay=$WORK/caller/sub/b.rec
arg=--verify
arg=/abs/c.rec
arg=--expect
arg=x y
arg=two words
EXPECTED
diff "$WORK/expected.txt" "$WORK/out.txt" || fail "the launcher passed the wrong things on"

ALLEGRO=/players/own "$tree/games/korvash" > "$WORK/out.txt"
grep -qx "ALLEGRO=/players/own" "$WORK/out.txt" || fail "the player's ALLEGRO was not kept"

# Runs the launcher, expecting status 1 and one line naming the data folder.
expect_refusal() {
    local what=$1
    shift
    local status=0
    "$@" > "$WORK/out.txt" 2> "$WORK/err.txt" || status=$?
    [[ $status == 1 ]] || fail "$what: status $status, expected 1"
    [[ ! -s $WORK/out.txt ]] || fail "$what: the program ran"
    [[ $(wc -l < "$WORK/err.txt") == 1 ]] && grep -q "korvash: .*$data" "$WORK/err.txt" ||
        fail "$what: the message was '$(cat "$WORK/err.txt")'"
}

chmod 000 "$data"
if [[ $(id -u) == 0 ]]; then
    # Root reads any folder: ask as a user who cannot.
    chmod 755 "$WORK" "$tree" "$tree/games" "$tree/share" "$tree/share/games"
    if command -v setpriv >/dev/null; then
        expect_refusal "unreadable data folder" \
            setpriv --reuid=65534 --regid=65534 --clear-groups "$tree/games/korvash"
    else
        echo "setpriv missing: the unreadable-folder case is not run"
    fi
else
    expect_refusal "unreadable data folder" "$tree/games/korvash"
fi
chmod 755 "$data"
mv "$data" "$WORK/moved"
expect_refusal "missing data folder" "$tree/games/korvash"
echo "launcher test passed"
