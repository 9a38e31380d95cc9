#pragma once

#include <allegro.h>
#include <functional>
#include <optional>

#include "shell/desktop.h"

// The screen the 640x480 frame is shown on, and how. The frame is shown at a whole-number
// scale, sharp, and the screen is always a window of the library's window driver: at start
// the largest multiple of 640x480 that fits the desktop's work area (or a scale asked for),
// in full screen a borderless window at the monitor's size with the frame centred on black.
// Alt+Enter switches between the two on every screen; the monitor's own mode never changes.
// Only the screen is made anew on a switch: the back buffer and every picture are 16-bit
// memory bitmaps, which outlive it.
namespace DisplayMode {

// How the first screen opens: `scale` 0 fits the desktop, 1 to 8 is that scale.
struct Request {
    int scale = 0;
    bool fullScreen = false;
};

// Sets a windowed mode of this size at this colour depth; 0 on success. The default is the
// library's windowed driver.
using ModeSetter = std::function<int(int width, int height, int depth)>;

// Opens the first screen; 0 on success, -1 when no mode at all could be set (allegro_error
// tells why). A window that cannot be had at its scale is tried at 1x, and then at 16 bits,
// the game's own depth.
int open(const Request& request);

// Called once a frame: on the frame in which Alt+Enter becomes held, switches.
void update();

// Switches between window and full screen. When the new screen is refused, the previous
// one is set again and nothing is said; returns whether the switch happened.
bool toggle();

bool isFullScreen();

// The scale of the window (the full screen keeps its own, to fit the monitor).
int windowScale();

// Shows the 16-bit frame on the screen, scaled, where the current screen shows it: written
// into the X image the window is shown from and sent in one request, or, where the screen is
// no such image (Windows; a screen of another depth than the display's), scaled into a
// bitmap of the screen's depth and handed to the library in one blit.
void present(BITMAP* frame);

// Whether Enter is pressed on its own, to choose: not with Alt, and not still held from an
// Alt+Enter that switched. The library reports keys still held as pressed anew when its
// window gets the focus back after a switch, Enter without Alt among them; that Enter stays
// the switch's until the X server and the library both have it up.
bool enterChooses();

// True while a switch is under way and for a moment after: the window's focus moves then
// without the player leaving the game, so a loss of focus is not a reason to pause.
bool focusLossFromSwitch();

// How many times a mode has been set since start-up, switches and refusals alike: a new
// mode shows a blank screen until the next frame is presented.
int modeChanges();

} // namespace DisplayMode
