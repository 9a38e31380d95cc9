# SIGINT and SIGTERM end the real game with 128 + the signal's number, whatever the game
# inherited: at the title, in play with SIGINT ignored at launch, and with a message box open
# (the box goes with the game).
source "$(dirname "$0")/lib/harness.bash"
start_xvfb

# Waits for the game to end by itself and checks its status.
expect_status() {
    local want=$1 what=$2
    poll "$WAIT_SECONDS" game_ended || fail "$what: the game is still running"
    wait_for_exit
    [[ $GAME_STATUS == "$want" ]] || fail "$what: status $GAME_STATUS, expected $want"
}

start_game
kill -TERM "$GAME_PID"
expect_status 143 "SIGTERM at the title"

# SIGINT ignored by whoever started the game; the game takes it anyway.
launch_ignoring_int() {
    (trap '' INT; cd "$GAME_DIR" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        exec ./korvash) >> "$WORK/game.log" 2>&1 &
    GAME_PID=$!
}
launch_game window_visible launch_ignoring_int
press_key_until Return playing
sleep 1
kill -INT "$GAME_PID"
expect_status 130 "SIGINT in play, ignored at launch"

# A message box that waits for the player: the game folder without the ship's picture, and
# a message program that stays open until it is ended.
mkdir "$WORK/game"
cp -r "$GAME_DIR"/. "$WORK/game/"
rm "$WORK/game/graphics/kv.bmp"
cat > "$WORK/bin/xmessage" <<XMSG
#!/bin/sh
echo \$\$ > "$WORK/box.pid"
while :; do sleep 0.1; done
XMSG
GAME_DIR=$WORK/game
start_game
box_open() { [[ -s $WORK/box.pid ]]; }
press_key_until Return box_open
[[ -s $WORK/box.pid ]] || fail "no message box for the missing picture"
kill -TERM "$GAME_PID"
expect_status 143 "SIGTERM with a message box open"
box=$(cat "$WORK/box.pid")
for _ in $(seq 100); do
    kill -0 "$box" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$box" 2>/dev/null && { kill "$box"; fail "the message box outlived the game"; }
echo "signal tests passed"
