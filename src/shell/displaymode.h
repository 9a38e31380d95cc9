#pragma once

#include <functional>

// Window or full screen, switched at run time with Alt+Enter on every screen. Only the
// screen changes: the back buffer and every picture are memory bitmaps, which outlive a
// mode switch, so nothing the game holds is made again.
namespace DisplayMode {

// Sets the 640x480 mode with a driver of the library (a GFX_* number); 0 on success. The
// default is set_gfx_mode.
using ModeSetter = std::function<int(int card)>;

// Notes the mode start-up set: the driver it runs on and whether that is a window.
void started(int card, bool windowed);

// Called once a frame: on the frame in which Alt+Enter becomes held, switches.
void update();

// Switches to the other kind of mode. When the new mode is refused, the previous driver is
// set again and nothing is said; returns whether the switch happened.
bool toggle();

bool isFullScreen();

// How many times a mode has been set since start-up, switches and refusals alike: a new
// mode shows a blank screen until the next frame is presented.
int modeChanges();

// Test seam: replaces set_gfx_mode; null restores it.
void setModeSetter(ModeSetter setter);

} // namespace DisplayMode
