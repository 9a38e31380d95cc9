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
grep -q "^Korvash cannot start: no X display: DISPLAY is not set" "$WORK/stderr.txt" ||
    fail "no display: stderr said '$(cat "$WORK/stderr.txt")'"
# A display that cannot be opened is named.
set +e
(cd "$GAME_DIR" && DISPLAY=:4095 ./korvash) 2> "$WORK/stderr.txt"
status=$?
set -e
[[ $status == 255 ]] || fail "a display that cannot be opened: status $status, expected 255"
grep -q '^Korvash cannot start: the X display ":4095" (DISPLAY) cannot be opened' "$WORK/stderr.txt" ||
    fail "a display that cannot be opened: stderr said '$(cat "$WORK/stderr.txt")'"

# A graphics mode the display refuses. A window at the desktop's size is never refused by
# an X server, and the library falls back to its window driver whatever the settings name,
# so the refusal comes from a stand-in for the library's mode call, preloaded into the game.
start_xvfb
mkdir "$WORK/refused"
cat > "$WORK/refuse_mode.c" <<'SHIM'
#include <allegro.h>
int set_gfx_mode(int card, int w, int h, int v_w, int v_h)
{
    (void)w, (void)h, (void)v_w, (void)v_h;
    if (card == GFX_TEXT)
        return 0;
    ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, "no mode for the test");
    return -1;
}
SHIM
# shellcheck disable=SC2046 # pkg-config's flags are words
cc -shared -fPIC -o "$WORK/refuse_mode.so" "$WORK/refuse_mode.c" $(pkg-config --cflags --libs allegro) ||
    fail "refused mode: the stand-in does not build"
# The sanitizer build wants its own runtime first among the preloaded libraries.
asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
cp "$GAME_DIR/korvash" "$GAME_DIR/allegro.cfg" "$WORK/refused/"
set +e
# The run ends by itself once the message is answered; the time-out only stops a hang.
(cd "$WORK/refused" && timeout 120 env LD_PRELOAD="$WORK/refuse_mode.so" ASAN_OPTIONS="$asan" ./korvash)
status=$?
set -e
[[ $status == 255 ]] || fail "refused mode: status $status, expected 255"
grep -q "^Graphics Mode Could Not Be Set!: ." "$WORK/messages.log" ||
    fail "refused mode: message was '$(cat "$WORK/messages.log")'"
# Started outside its data folder: one message says so, and the game ends.
mkdir "$WORK/elsewhere"
: > "$WORK/messages.log"
set +e
(cd "$WORK/elsewhere" && timeout 120 "$GAME_DIR/korvash") 2> "$WORK/stderr.txt"
status=$?
set -e
[[ $status == 255 ]] || fail "outside the data folder: status $status, expected 255"
[[ $(grep -c . "$WORK/messages.log") == 1 ]] && grep -q "^Korvash cannot start: its data folder is missing: $WORK/elsewhere/levels was not found" "$WORK/messages.log" ||
    fail "outside the data folder: the messages were '$(cat "$WORK/messages.log")'"
echo "start-up failure tests passed"
