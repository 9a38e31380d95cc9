# Start-up failures end the process with -1 (status 255) and say why, without a crash.
source "$(dirname "$0")/lib/harness.bash"
cd "$WORK"
ulimit -c 0

# No X display at all: the library cannot start; the reason goes to standard error.
set +e
(cd "$GAME_DIR" && env -u DISPLAY ./korvash) 2> "$WORK/stderr.txt"
status=$?
set -e
[[ $status == 255 ]] || fail "no display: status $status, expected 255"
grep -q "Korvash cannot start" "$WORK/stderr.txt" || fail "no display: no message on stderr"

# A graphics mode the display refuses: the game's own copy with a settings file that asks
# for a driver Xvfb does not have.
start_xvfb
mkdir "$WORK/refused"
cp "$GAME_DIR/korvash" "$WORK/refused/"
printf '[graphics]\ngfx_cardw = DGA2\n' > "$WORK/refused/allegro.cfg"
set +e
# The run ends by itself once the message is answered; the time-out only stops a hang.
(cd "$WORK/refused" && timeout 120 ./korvash)
status=$?
set -e
[[ $status == 255 ]] || fail "refused mode: status $status, expected 255"
grep -q "^Graphics Mode Could Not Be Set!: ." "$WORK/messages.log" ||
    fail "refused mode: message was '$(cat "$WORK/messages.log")'"
echo "start-up failure tests passed"
