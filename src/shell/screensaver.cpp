#include "shell/screensaver.h"

#include <utility>

#include "shell/desktop.h"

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

void setResetter(std::function<void()> resetter) {
    reset = std::move(resetter);
    ticksSinceReset = 0;
}

} // namespace ScreenSaver
