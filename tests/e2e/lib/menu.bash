# Title-menu helpers for the end-to-end scripts that source harness.bash. They poll, and
# they keep pressing where a busy machine may stall the game past a short key press.

# Polls a command for up to 20 s.
eventually() {
    for _ in $(seq 200); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

# The selected item is drawn white on black, centred on the game's (320, 240); DX and DY
# shift the probe where the game's picture is not at the display's top-left corner.
item_pixels() { count_colour $((280 + ${1:-0})) $((240 + ${2:-0})) 80 8 255 255 255; }
item_is() { [[ $(item_pixels "${2:-0}" "${3:-0}") == "$1" ]]; }
item_is_not() { [[ $(item_pixels "${2:-0}" "${3:-0}") != "$1" ]]; }
item_shown() { (($(item_pixels "$@") > 20)); }

# Presses KEY until the item changes, giving each press a second to show; 0 once it has.
press_until_changed() {
    local key=$1 dx=${2:-0} dy=${3:-0} before
    before=$(item_pixels "$dx" "$dy")
    for _ in $(seq 20); do
        press "$key"
        for _ in $(seq 10); do
            item_is_not "$before" "$dx" "$dy" && return 0
            sleep 0.1
        done
    done
    return 1
}

# Holds KEY until the item has stood still for a second: held long enough, Down walks to
# Quit and Up to Start, however the game's ticks are bunched.
hold_until_steady() {
    local last now steady=0
    xdotool keydown "$1"
    last=$(item_pixels)
    for _ in $(seq 200); do
        sleep 0.1
        now=$(item_pixels)
        if [[ $now == "$last" ]]; then ((++steady)); else steady=0; fi
        last=$now
        ((steady < 10)) || break
    done
    xdotool keyup "$1"
}
