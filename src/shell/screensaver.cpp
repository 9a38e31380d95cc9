/*
 * Counts ticks of play and, on each RESET_EVERY-th, starts over and calls the replacement given
 * through Seams or, without one, the desktop's own reset.
 */
#include "shell/screensaver.h"

#include <functional>
#include <utility>

#include "shell/desktop.h"
#include "shell/seams.h"

namespace ScreenSaver {

namespace {
int ticksSinceReset = 0;
std::function<void()> reset;
} // namespace

void playTick() {
    if (++ticksSinceReset < RESET_EVERY) {
        return;
    }
    ticksSinceReset = 0;
    if (reset) {
        reset();
    } else {
        Desktop::resetScreenSaver();
    }
}

} // namespace ScreenSaver

void Seams::setScreenSaverResetter(std::function<void()> resetter) {
    ScreenSaver::reset = std::move(resetter);
    ScreenSaver::ticksSinceReset = 0;
}
