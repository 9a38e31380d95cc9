#pragma once

#include <allegro.h>
#include <functional>
#include <initializer_list>
#include <vector>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/seams.h"

// Drives any state loop tick by tick without a timer or sleeping. Each time a loop waits
// for a tick, the script is asked for the keys of the next tick (by tick number, counted
// from 0) and one tick is owed; the screens take them from the keyboard through Input, which
// starts from no key held. Frames can be inspected as they are presented.
class TickScript {
  public:
    using Keys = std::vector<int>;

    explicit TickScript(std::function<Keys(int tick)> keysForTick)
        : keysFor(std::move(keysForTick)) {
        releaseAll();
        Input::setSource(nullptr);
        GameTimer::game_ticker = 0;
        Seams::setWaitHook([this] {
            releaseAll();
            for (int k : keysFor(ticks)) {
                key[k] = 1;
            }
            ++ticks;
            GameTimer::game_ticker = 1;
        });
    }

    ~TickScript() {
        Seams::setWaitHook(nullptr);
        Seams::setPresentHook(nullptr);
        GameTimer::game_ticker = 0;
        releaseAll();
    }

    TickScript(const TickScript&) = delete;
    TickScript& operator=(const TickScript&) = delete;

    // Number of ticks the script has started.
    int started() const { return ticks; }

    static void releaseAll() {
        for (int k = 0; k < KEY_MAX; ++k) {
            key[k] = 0;
        }
    }

  private:
    std::function<Keys(int)> keysFor;
    int ticks = 0;
};

// Counts the pixels of one colour inside a rectangle of a frame.
inline int countPixels(BITMAP* bmp, int x0, int y0, int x1, int y1, int colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (getpixel(bmp, x, y) == colour) {
                ++n;
            }
        }
    }
    return n;
}
