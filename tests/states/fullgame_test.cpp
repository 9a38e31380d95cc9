// A whole game on the real content of the game folder, headless: Start on the title menu, a
// scripted pilot flies and fires through the level until the boss is dead and the stage
// cleared, Escape, Start again, Escape, Quit.
#include <gtest/gtest.h>
#include <iostream>
#include <utility>
#include <vector>

#include "resources/bitmapmanager.h"
#include "shell/gamestatemanager.h"
#include "shell/seams.h"
#include "sprites/backgroundprop.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/powerup.h"
#include "sprites/ship.h"
#include "states/creditstate.h"
#include "states/playstate.h"
#include "states/titlestate.h"
#include "support/pilots.h"
#include "support/tickscript.h"
#include "weapons/projectilefactory.h"
#include "world/enemyfactory.h"
#include "world/propfactory.h"

namespace {

// What a game looks like before its first tick.
struct GameStart {
    // Positions are kept in pool order, so two games match only if their level objects were
    // created in the same sequence as well as at the same places.
    std::vector<std::pair<int, int>> enemies;
    std::vector<std::pair<int, int>> powerUps;
    // Props are compared by number alone; a prop that moved would go unnoticed.
    size_t props;
    int score;
    int life;
    int bossX;
    bool operator==(const GameStart&) const = default;
};

GameStart snapshot(const PlayState& play) {
    // The values are positional and must follow the order of the fields. Both lists start empty
    // and are filled from the pools below.
    GameStart start{{},
                    {},
                    PropFactory::propPool.size(),
                    GameManager::game_score,
                    PlayState::ship->getLife(),
                    play.getBoss()->x};
    for (const auto& enemy : EnemyFactory::enemyPool) {
        start.enemies.emplace_back(enemy->x, enemy->y);
    }
    for (const auto& powerUp : PowerUp::powerUpPool) {
        start.powerUps.emplace_back(powerUp->x, powerUp->y);
    }
    return start;
}

// The winning pilot's key set as keys held on the keyboard.
TickScript::Keys pilot(const PlayState& play) {
    const uint8_t keys = pilots::ace(play);
    TickScript::Keys held;
    const std::pair<uint8_t, int> keyOf[] = {{Input::KEYS_UP, KEY_W},
                                             {Input::KEYS_LEFT, KEY_A},
                                             {Input::KEYS_DOWN, KEY_S},
                                             {Input::KEYS_RIGHT, KEY_D},
                                             {Input::KEYS_FIRE, KEY_K}};
    for (const auto& [bit, code] : keyOf) {
        // With KEYS_UP and KEYS_FIRE set, the result is KEY_W and KEY_K, in table order. A bit
        // that the table lacks is dropped.
        if (keys & bit) {
            held.push_back(code);
        }
    }
    return held;
}

TEST(FullGame, PlaysTheRealLevelToTheBossesDeathAndStartsAgainFresh) {
    constexpr int TICK_LIMIT = 30000; // the boss arrives after about 5500 ticks
    Seams::clearMessages();
    TitleState* title = TitleState::getInstance();
    PlayState* play = nullptr;
    int games = 0;
    // Both callbacks must be in place before run(). The second captures by reference, so each
    // Start raises games and points play at the new state for the script below.
    title->setNestedStates([] { return CreditState::getInstance(); },
                           [&] {
                               ++games;
                               play = PlayState::getInstance();
                               return play;
                           });
    GameStateManager::pushState(title);
    title->init();

    std::vector<GameStart> starts;
    int gameTicks = 0;
    int ticksToKill = 0;
    int scoreAtKill = 0;
    int lifeAtKill = 0;
    bool bossKilled = false;
    bool stageCleared = false;
    bool timedOut = false;

    TickScript script([&](int) -> TickScript::Keys {
        // This branch comes first because play is null until the first Start, and must not be read
        // while the title is in front.
        if (GameStateManager::getCurrentState() == title) {
            if (games < 2) {
                return {KEY_ENTER};
            }
            // After the second game the script steps down until entry 0 is selected, then confirms
            // it, which lets run() return.
            return title->getSelection() == 0 ? TickScript::Keys{KEY_ENTER}
                                              : TickScript::Keys{KEY_DOWN};
        }
        // games rises on Start while starts still lags by one, so this holds once per game, on its
        // first call, before any key of play is given.
        if (static_cast<int>(starts.size()) < games) {
            starts.push_back(snapshot(*play));
            gameTicks = 0;
        }
        ++gameTicks;
        // Calls 1 and 2 hold nothing and Escape follows from call 3. Returning here also keeps the
        // second game from overwriting the results of the first.
        if (games == 2) {
            return gameTicks <= 2 ? TickScript::Keys{} : TickScript::Keys{KEY_ESC};
        }
        // Score and life are taken once, when dying is first seen, so nothing that happens while
        // the boss dies alters them.
        if (play->getBoss()->isDying() && !bossKilled) {
            bossKilled = true;
            ticksToKill = gameTicks;
            scoreAtKill = GameManager::game_score;
            lifeAtKill = PlayState::ship->getLife();
        }
        if (play->getBoss()->isDead()) {
            // Read before Escape ends the game and its state.
            stageCleared = play->isStageCleared();
            return {KEY_ESC};
        }
        // A lost ship ends the game early; bossKilled or stageCleared then stays false and the
        // expectations fail without waiting for the limit.
        if (PlayState::ship->isDestroyed()) {
            return {KEY_ESC};
        }
        if (gameTicks > TICK_LIMIT) {
            timedOut = true;
            return {KEY_ESC};
        }
        return pilot(*play);
    });
    title->run();
    GameStateManager::popState();

    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(bossKilled);
    EXPECT_TRUE(stageCleared);
    // Also fails if no kill was recorded, since the value starts at 0.
    EXPECT_GT(lifeAtKill, 0);
    EXPECT_GE(scoreAtKill, 1000);
    std::cout << "boss killed in tick " << ticksToKill << " with score " << scoreAtKill
              << " and life " << lifeAtKill << "\n";

    // An assertion, because the lines below index both entries.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1], starts[0]);
    // Equality alone would pass if both games began equally wrong, so fixed values are checked
    // too; starts[0] is covered through the comparison.
    EXPECT_EQ(starts[1].score, 0);
    EXPECT_EQ(starts[1].life, 150);
    EXPECT_EQ(starts[1].bossX, 6000);
    // Two empty levels would also compare equal.
    EXPECT_FALSE(starts[0].enemies.empty());
    EXPECT_FALSE(starts[0].powerUps.empty());
    EXPECT_GT(starts[0].props, 0u);

    // Everything of both games is gone.
    EXPECT_EQ(PlayState::ship, nullptr);
    EXPECT_TRUE(EnemyFactory::enemyPool.empty());
    EXPECT_TRUE(ProjectileFactory::projectilePool.empty());
    EXPECT_TRUE(PowerUp::powerUpPool.empty());
    EXPECT_TRUE(PropFactory::propPool.empty());
    EXPECT_FALSE(BitmapManager::lookupBitmap(BMP_BACKGROUND));
    EXPECT_TRUE(Seams::messagesShown().empty());
}

} // namespace
