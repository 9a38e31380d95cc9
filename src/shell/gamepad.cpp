#include "shell/gamepad.h"

#include <utility>

namespace Gamepad {

namespace {

Reader reader;
bool installed = false;
int startButton = DEFAULT_START_BUTTON;

bool buttonHeld(const JOYSTICK_INFO& joystick, int index) {
    return index >= 0 && index < joystick.num_buttons && index < MAX_JOYSTICK_BUTTONS &&
           joystick.button[index].b;
}

State readLibrary() {
    // A failed poll (no driver, a device that has gone) would leave the last positions
    // standing: a pad pulled out while a direction was held would fly on by itself.
    if (!installed || num_joysticks < 1 || poll_joystick() != 0) {
        return {};
    }
    return fromJoystick(joy[0], startButton);
}

} // namespace

void install() {
    installed = install_joystick(JOY_TYPE_AUTODETECT) == 0;
    startButton = get_config_int("joystick", "start_button", DEFAULT_START_BUTTON);
}

State poll() {
    return reader ? reader() : readLibrary();
}

State fromJoystick(const JOYSTICK_INFO& joystick, int start) {
    State state;
    if (joystick.num_sticks >= 1) {
        const JOYSTICK_STICK_INFO& stick = joystick.stick[0];
        if (stick.num_axis >= 1) {
            state.left = stick.axis[0].d1;
            state.right = stick.axis[0].d2;
        }
        if (stick.num_axis >= 2) {
            state.up = stick.axis[1].d1;
            state.down = stick.axis[1].d2;
        }
    }
    state.fire = buttonHeld(joystick, FIRE_BUTTON);
    state.start = buttonHeld(joystick, start);
    return state;
}

void setReader(Reader newReader) {
    reader = std::move(newReader);
}

} // namespace Gamepad
