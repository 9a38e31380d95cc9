#include "app/replayplay.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

#include "app/playdigest.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "sprites/gamebackground.h"
#include "states/playstate.h"
#include "world/gamerandom.h"

namespace ReplaySession {

namespace {

// Empties the clipping rectangle, so that every drawing call returns at once.
void clipAway(BITMAP* bitmap) {
    if (bitmap) {
        set_clip_rect(bitmap, 0, 0, -1, -1);
        set_clip_state(bitmap, TRUE);
    }
}

} // namespace

Outcome playHeadless(const Replay::Game& game, bool draw) {
    Outcome outcome;
    const std::size_t length = game.keys.size();
    std::size_t started = 0; // ticks of play begun so far, past the recording's end included
    PlayState* play = PlayState::getInstance();
    play->setReplay(true);
    KeysWithoutPlayer otherScreens;

    GameRandom::restart(game.randDrawn);
    Input::setSource([&](Input::Screen screen) -> Input::KeySet {
        if (screen != Input::Screen::PLAY) {
            return otherScreens.next();
        }
        const std::size_t tick = started++;
        if (tick == 0 && !draw) {
            clipAway(GameManager::buffer);
            if (play->getBackground()) {
                clipAway(play->getBackground()->getScrollBuffer());
            }
        }
        return tick < length ? game.keys[tick] : Input::KeySet{Input::KEYS_LEAVE};
    });
    // A tick's digest is the state at its end. Every tick that changes something presents a
    // frame at its end, whose digest replaces the one taken as the tick began; a tick that
    // presents nothing (the Escape tick) leaves the state as it began.
    Input::setObserver([&](uint8_t) {
        if (started <= length) {
            outcome.digests.push_back(PlayDigest::of(*play));
        }
    });
    Seams::setPresentHook([&](BITMAP*) {
        if (started >= 1 && started <= length) {
            outcome.digests[started - 1] = PlayDigest::of(*play);
        }
    });
    // No timer: each wait owes exactly one tick. Past its end a replay holds Escape; one
    // that waits in some screen for a key it is never given ends the process rather than
    // hang a test run.
    std::size_t waits = 0;
    Seams::setWaitHook([&] {
        GameTimer::game_ticker = 1;
        if (++waits > 2 * (length + MAX_TICKS_PAST_END)) {
            std::fprintf(stderr, "korvash: the replay did not end: a screen waits for a key "
                                 "it is not given\n");
            std::_Exit(3);
        }
    });
    GameStateManager::runNested(play);

    Seams::setWaitHook(nullptr);
    GameTimer::game_ticker = 0;
    Seams::setPresentHook(nullptr);
    Input::setObserver(nullptr);
    Input::setSource(nullptr);
    if (GameManager::buffer) {
        set_clip_rect(GameManager::buffer, 0, 0, GameManager::buffer->w - 1,
                      GameManager::buffer->h - 1);
    }
    outcome.endedEarly = outcome.digests.size() < length;
    return outcome;
}

void playInWindow(const Replay::Game& game) {
    std::size_t next = 0;
    GameRandom::restart(game.randDrawn);
    // The keyboard's Escape leaves; the other screens (game over) take the keyboard's keys.
    Input::setSource([&](Input::Screen screen) -> Input::KeySet {
        const Input::KeySet keyboard = Input::readKeyboard();
        if (screen != Input::Screen::PLAY) {
            return keyboard;
        }
        const Input::KeySet leave = keyboard & Input::KEYS_LEAVE;
        return next < game.keys.size() ? game.keys[next++] | leave
                                       : Input::KeySet{Input::KEYS_LEAVE};
    });
    PlayState* play = PlayState::getInstance();
    play->setReplay(true);
    GameStateManager::runNested(play);
    Input::setSource(nullptr);
}

} // namespace ReplaySession
