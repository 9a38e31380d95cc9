#pragma once

// Keeps the screen saver away during play: a player on a gamepad touches no key, and the X
// server counts only keys and the mouse as activity. Play calls playTick() in every tick
// it plays (not while paused); every RESET_EVERY such ticks the saver's countdown restarts.
namespace ScreenSaver {

// 30 s at 100 ticks a second: well inside the shortest time-out desktops offer (a minute).
constexpr int RESET_EVERY = 3000;

void playTick();

} // namespace ScreenSaver
