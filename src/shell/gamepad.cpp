#include "shell/gamepad.h"

#include <string>
#include <unistd.h>
#include <utility>

#include "shell/seams.h"

namespace Gamepad {

namespace {

Reader reader;
bool installed = false;
int startButton = DEFAULT_START_BUTTON;
// The device the library reads, and polls until the next look at whether it is still there.
std::string device;
int pollsToCheck = 0;
constexpr int POLLS_BETWEEN_CHECKS = 100; // about once a second

// The file the library's Linux driver opens for the first pad: the one allegro.cfg names,
// or the first joystick device node.
std::string firstDevice() {
    const char* named = get_config_string("joystick", "joystick_device_0",
                                          get_config_string("joystick", "joystick_device", ""));
    if (named && *named) {
        return named;
    }
    for (const char* node : {"/dev/input/js0", "/dev/js0"}) {
        if (access(node, F_OK) == 0) {
            return node;
        }
    }
    return "";
}

// A pad pulled out leaves the library's last positions standing (the kernel releases the
// buttons, not the axes), so a held direction would fly the ship on by itself. Once its
// device node has gone, the pad holds nothing for the rest of the run.
bool stillThere() {
    if (device.empty()) {
        return true;
    }
    if (--pollsToCheck <= 0) {
        pollsToCheck = POLLS_BETWEEN_CHECKS;
        if (access(device.c_str(), F_OK) != 0) {
            installed = false;
        }
    }
    return installed;
}

bool buttonHeld(const JOYSTICK_INFO& joystick, int index) {
    return index >= 0 && index < joystick.num_buttons && index < MAX_JOYSTICK_BUTTONS &&
           joystick.button[index].b;
}

State readLibrary() {
    // A failed poll would leave the last positions standing too.
    if (!installed || num_joysticks < 1 || !stillThere() || poll_joystick() != 0) {
        return {};
    }
    return fromJoystick(joy[0], startButton);
}

} // namespace

void install() {
    installed = install_joystick(JOY_TYPE_AUTODETECT) == 0;
    device = installed ? firstDevice() : "";
    pollsToCheck = 0;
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

} // namespace Gamepad

void Seams::setJoystickReader(Gamepad::Reader newReader) {
    Gamepad::reader = std::move(newReader);
}
