#pragma once

#include <allegro.h>
#include <cstdint>
#include <functional>

// The first joystick or gamepad, read once per tick and merged into the keys of the screen
// that reads it. A missing pad, a driver that fails or a pad pulled out mid-game all read
// as a pad with nothing held, so the keyboard alone goes on working.
namespace Gamepad {

struct State {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool fire = false;  // button 1
    bool start = false; // the Start button (see START_BUTTON)
};

// Button 1 is index 0. Start sits at index 7 on the common pads (A B X Y, two shoulders,
// Back, Start); allegro.cfg may move it with `start_button` in the [joystick] section.
constexpr int FIRE_BUTTON = 0;
constexpr int DEFAULT_START_BUTTON = 7;

using Reader = std::function<State()>;

// Installs the library's joystick handler with detection. Call after the keyboard; having
// no pad is normal and says nothing.
void install();

// Polls the pad once and returns what it holds. Call once at the start of a tick.
State poll();

// What one joystick of the library holds: the first stick's digital directions, button 1
// and the Start button. Buttons the joystick lacks read as released.
State fromJoystick(const JOYSTICK_INFO& joystick, int startButton);

} // namespace Gamepad
