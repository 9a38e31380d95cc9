/*
 * Checks how a joystick description turns into a set of held controls. The tests fill in
 * JOYSTICK_INFO structures by hand, so no device is needed, and pass them to Gamepad::fromJoystick
 * with the index of the start button. padWith supplies a pad with everything released, a test sets
 * flags on it, and same compares the outcome control by control. The last test goes through
 * Gamepad::poll instead.
 */
#include <gtest/gtest.h>

#include "shell/gamepad.h"

namespace {

// A pad as the library describes it: one two-axis stick and `buttons` buttons.
JOYSTICK_INFO padWith(int buttons) {
    // The braces zero every flag, so a control can read as held only because a test set it.
    JOYSTICK_INFO pad{};
    pad.num_sticks = 1;
    pad.stick[0].num_axis = 2;
    pad.num_buttons = buttons;
    return pad;
}

// Compares field by field: a control added to State must be added here too, or a wrong value in it
// passes unnoticed.
bool same(const Gamepad::State& a, const Gamepad::State& b) {
    return a.up == b.up && a.down == b.down && a.left == b.left && a.right == b.right &&
           a.fire == b.fire && a.start == b.start;
}

TEST(Gamepad, FirstStickAndButtonsMapToTheirControls) {
    struct Case {
        const char* what;
        void (*press)(JOYSTICK_INFO&);
        Gamepad::State expected;
    };
    // Indices count from 0, so "button 1" is button[0]. On an axis d1 is left or up and d2 is
    // right or down.
    const Case cases[] = {
        {"nothing", [](JOYSTICK_INFO&) {}, {}},
        {"left", [](JOYSTICK_INFO& p) { p.stick[0].axis[0].d1 = 1; }, {.left = true}},
        {"right", [](JOYSTICK_INFO& p) { p.stick[0].axis[0].d2 = 1; }, {.right = true}},
        {"up", [](JOYSTICK_INFO& p) { p.stick[0].axis[1].d1 = 1; }, {.up = true}},
        {"down", [](JOYSTICK_INFO& p) { p.stick[0].axis[1].d2 = 1; }, {.down = true}},
        {"diagonal",
         [](JOYSTICK_INFO& p) {
             p.stick[0].axis[0].d2 = 1;
             p.stick[0].axis[1].d1 = 1;
         },
         {.up = true, .right = true}},
        {"button 1", [](JOYSTICK_INFO& p) { p.button[0].b = 1; }, {.fire = true}},
        {"button 2 does nothing", [](JOYSTICK_INFO& p) { p.button[1].b = 1; }, {}},
        {"start", [](JOYSTICK_INFO& p) { p.button[7].b = 1; }, {.start = true}},
        {"second stick does nothing", [](JOYSTICK_INFO& p) { p.stick[1].axis[0].d1 = 1; }, {}},
    };
    for (const Case& c : cases) {
        JOYSTICK_INFO pad = padWith(10);
        c.press(pad);
        EXPECT_TRUE(same(Gamepad::fromJoystick(pad, Gamepad::DEFAULT_START_BUTTON), c.expected))
            << c.what;
    }
}

TEST(Gamepad, ControlsThePadLacksReadAsReleased) {
    // Stale flags beyond what the driver reports must not count as held.
    JOYSTICK_INFO pad = padWith(4);
    pad.button[7].b = 1;
    // With one axis reported, the up flag set on axis[1] must be ignored, as must button[7] on a
    // pad of four buttons.
    pad.stick[0].num_axis = 1;
    pad.stick[0].axis[1].d1 = 1;
    EXPECT_TRUE(same(Gamepad::fromJoystick(pad, 7), {}));
    // A start index below 0 or past the last button reads as not held.
    EXPECT_FALSE(Gamepad::fromJoystick(pad, -1).start);
    EXPECT_FALSE(Gamepad::fromJoystick(pad, 99).start);

    JOYSTICK_INFO noStick = padWith(4);
    noStick.num_sticks = 0;
    noStick.stick[0].axis[0].d1 = 1;
    EXPECT_TRUE(same(Gamepad::fromJoystick(noStick, 7), {}));
}

TEST(Gamepad, AnotherStartButtonCanBeChosen) {
    JOYSTICK_INFO pad = padWith(12);
    pad.button[9].b = 1;
    EXPECT_TRUE(Gamepad::fromJoystick(pad, 9).start);
    EXPECT_FALSE(Gamepad::fromJoystick(pad, 7).start);
}

TEST(Gamepad, WithoutADriverThePadHoldsNothing) {
    // Unit tests never install the joystick handler: the library's pad reads as released.
    EXPECT_TRUE(same(Gamepad::poll(), {}));
}

} // namespace
