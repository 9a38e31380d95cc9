#pragma once

#include <allegro.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/desktop.h"
#include "shell/displaymode.h"
#include "shell/gamepad.h"

// Every stand-in the shell takes, in one place: what the tests and the headless replay put
// where the timer, the screen, the pad, the display's mode setting, the X server and the
// message boxes would be. The game itself sets none of them; a null function (or nothing)
// restores the real one. The keys of every screen have their own door, Input.
namespace Seams {

// Called with each finished frame just before it is presented (and, by blitBuffer, cleared):
// headless runs have no screen to show it on.
void setPresentHook(std::function<void(BITMAP*)> hook);

// When set, GameTimer::waitForTick calls the hook once instead of sleeping. The hook scripts
// the next tick (its keys, game_ticker) without a real timer.
void setWaitHook(std::function<void()> hook);

// Lowers the close button's flag again.
void clearCloseRequest();

// Reads the pad instead of the library's joystick.
void setJoystickReader(Gamepad::Reader reader);

// Replace the library's mode setting, the monitor's size and work area, and the X server's
// answer to "is Enter down".
void setModeSetter(DisplayMode::ModeSetter setter);
void setDesktop(std::optional<Desktop::Size> root, std::optional<Desktop::Size> workArea);
void setEnterKeyDown(std::function<bool()> down);

// Stand in for the X image a frame is written to (nothing: none to write) and for the
// request that sends a rectangle of it to the window; each frame presented asks for the
// image and sends what it drew.
void setScreenImage(std::function<std::optional<Desktop::ScreenImage>()> image,
                    std::function<void(int x, int y, int width, int height)> show);

// Called instead of resetting the X server's screen saver; also starts the count afresh.
void setScreenSaverResetter(std::function<void()> resetter);

// The texts of the latest message boxes, oldest first (at most Message::KEPT), and
// forgetting them.
const std::vector<std::string>& messagesShown();
void clearMessages();

} // namespace Seams
