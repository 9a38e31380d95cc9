// Memory over time: a million ticks of headless play, the level started over and over with
// scripted input. Disabled in the suite for its length; scripts/soak.sh runs it.
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

#include "shell/gamestatemanager.h"
#include "shell/seams.h"
#include "sprites/ship.h"
#include "states/creditstate.h"
#include "states/gameoverstate.h"
#include "states/playstate.h"
#include "states/titlestate.h"
#include "support/tickscript.h"

namespace {

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

} // namespace

TEST(Soak, DISABLED_AMillionTicksOfPlayKeepMemoryFlat) {
    const long TOTAL_TICKS =
        std::getenv("KORVASH_SOAK_TICKS") ? std::atol(std::getenv("KORVASH_SOAK_TICKS")) : 1000000;
    constexpr int GAME_TICKS = 7000; // past the boss's arrival, unless the ship dies first
    Seams::clearMessages();
    TitleState* title = TitleState::getInstance();
    int games = 0;
    int gameTicks = 0;
    long afterFirstGame = 0;
    title->setNestedStates([] { return CreditState::getInstance(); },
                           [&] {
                               ++games;
                               gameTicks = 0;
                               return PlayState::getInstance();
                           });
    GameStateManager::pushState(title);
    title->init();
    TickScript script([&](int tick) -> TickScript::Keys {
        GameState* state = GameStateManager::getCurrentState();
        if (state == title) {
            if (games == 1 && afterFirstGame == 0) {
                afterFirstGame = residentKb();
            }
            if (tick < TOTAL_TICKS) {
                return {KEY_ENTER};
            }
            return title->getSelection() == 0 ? TickScript::Keys{KEY_ENTER}
                                              : TickScript::Keys{KEY_DOWN};
        }
        if (dynamic_cast<GameOverState*>(state)) {
            return {KEY_A};
        }
        ++gameTicks;
        if (gameTicks > GAME_TICKS || tick >= TOTAL_TICKS) {
            return {KEY_ESC};
        }
        // Fire all the time and sweep the screen up and down every four seconds; a ship
        // without life is destroyed and the game-over screen follows.
        TickScript::Keys keys{KEY_K};
        keys.push_back((gameTicks / 400) % 2 ? KEY_W : KEY_S);
        if (gameTicks % 100 < 30) {
            keys.push_back(KEY_D);
        }
        return keys;
    });
    title->run();
    GameStateManager::popState();
    const long atEnd = residentKb();
    std::cout << "soak: " << script.started() << " ticks, " << games << " games, resident "
              << afterFirstGame << " kB after the first game, " << atEnd << " kB at the end\n";
    EXPECT_GE(script.started(), TOTAL_TICKS);
    EXPECT_LE(atEnd, afterFirstGame + 1024);
    EXPECT_TRUE(Seams::messagesShown().empty());
}
