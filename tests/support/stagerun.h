#pragma once

// Plays stages of the real game headless with a pilot and notes what happened: the
// camper's test and the balance measurements share it. Run from the game folder, with the
// library started (the unit tests' main, or ReplaySession::startHeadless).
#include <cstdint>
#include <functional>

#include "app/replayplay.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "sprites/boss.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "world/gamerandom.h"

namespace stagerun {

// The key set of the next tick, from the state before it.
using Pilot = std::function<uint8_t(const PlayState& play)>;

struct Outcome {
    int ticks = 0;          // ticks of play until the stage ended one way or the other
    int firstHitTick = -1;  // the first tick after which the ship had less life
    int bossDeadTick = -1;  // the first tick that found the boss dead
    int lifeLeft = 0;       // the ship's life at the end
    bool cleared = false;   // the stage's banner came
    bool destroyed = false; // the ship was destroyed
    int destroyedTick = -1;
};

// Plays stage `stage` from its beginning with a fresh ship (full life, its gun raised to
// `gunLevel`) and the game's dice restarted at `seed`, until stage `lastStage` (0: the
// same) is cleared (the pilot then leaves), the ship is destroyed or `tickLimit` ticks of
// play have passed. The ticks, hits and the boss's death are counted from the start.
inline Outcome play(int stage, const Pilot& pilot, uint64_t seed = 0, int gunLevel = 1,
                    int tickLimit = 20000, int lastStage = 0) {
    Outcome outcome;
    GameRandom::restart(seed);
    PlayState* play = PlayState::getInstance();
    play->startAtStage(stage);
    int tick = 0;
    int lifeBefore = PlayState::SHIP_LIFE;
    ReplaySession::KeysWithoutPlayer otherScreens;
    Input::setSource([&](Input::Screen screen) -> Input::KeySet {
        if (screen != Input::Screen::PLAY) {
            return otherScreens.next();
        }
        Ship& ship = *PlayState::ship;
        if (tick == 0) {
            while (ship.getCurrentWeapon()->getWeaponLevel() < gunLevel) {
                ship.upgradeWeapon();
            }
        }
        if (tick > 0 && ship.getLife() < lifeBefore && outcome.firstHitTick < 0) {
            outcome.firstHitTick = tick - 1;
        }
        lifeBefore = ship.getLife();
        const Boss* boss = play->getBoss();
        if (boss && boss->isDead() && outcome.bossDeadTick < 0) {
            outcome.bossDeadTick = tick - 1;
        }
        outcome.lifeLeft = ship.getLife();
        if (ship.isDestroyed() && !outcome.destroyed) {
            outcome.destroyed = true;
            outcome.destroyedTick = tick - 1;
        }
        outcome.ticks = tick;
        if (play->isStageCleared() && PlayState::currentLevel >= (lastStage ? lastStage : stage)) {
            outcome.cleared = true;
            return Input::KEYS_LEAVE;
        }
        if (tick >= tickLimit) {
            return Input::KEYS_LEAVE;
        }
        ++tick;
        return ship.isDestroyed() ? uint8_t{Input::KEYS_NONE} : pilot(*play);
    });
    Seams::setWaitHook([] { GameTimer::game_ticker = 1; });
    GameStateManager::runNested(play);
    Seams::setWaitHook(nullptr);
    Input::setSource(nullptr);
    return outcome;
}

} // namespace stagerun
