/*
 * Checks that the digest of a running game notices each change in a long list and that taking it
 * leaves the game as it was. One stage is loaded and given an enemy, a shot and a power-up, and
 * the changes are then applied one after another to that same state. Each digest is compared with
 * the one just before it, so the changes add up and their order matters. Score, stage number and
 * object pools are shared by the whole program, not held by the test.
 */
#include <functional>
#include <gtest/gtest.h>

#include "app/playdigest.h"
#include "sprites/powerup.h"
#include "states/playfixture.h"

namespace {

using PlayDigestTest = PlayFixture;

// Each change of the game state, made in turn, gives a new digest; reading it changes nothing.
TEST_F(PlayDigestTest, EveryPartOfTheStateGivesANewDigest) {
    state->loadLevel(1);
    Enemy* enemy = addEnemy('O', 300, 200);
    Projectile* shot = addShot(false, 100, 100);
    auto* powerUp = new PowerUp(400, 300, 20, 20, 1, true);
    // The pool gets the power-up, and the plain pointer is kept so that the changes below can
    // reach it.
    PowerUp::powerUpPool.emplace_back(powerUp);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // An object's moves and damage come before the change that takes it out of play. A dead enemy
    // no longer counts in the digest, so moving it after "enemy dead" would give the old value.
    const Change changes[] = {
        {"ship x", [&] { ship()->move(ship()->x + 1, ship()->y); }},
        {"ship y", [&] { ship()->move(ship()->x, ship()->y + 1); }},
        {"ship life", [&] { ship()->setLife(149); }},
        {"ship recovery", [&] { ship()->recover(); }},
        {"ship status", [&] { ship()->setStatus(STATUS_DYING); }},
        {"weapon level", [&] { ship()->upgradeWeapon(); }},
        {"score", [] { GameManager::game_score += 10; }},
        {"boss x", [&] { boss()->move(boss()->x - 1, boss()->y); }},
        {"boss y", [&] { boss()->move(boss()->x, boss()->y + 1); }},
        {"boss life", [&] { boss()->takeDamage(1); }},
        {"boss status", [&] { boss()->setStatus(STATUS_DYING); }},
        {"enemy x", [&] { enemy->move(enemy->x - 1, enemy->y); }},
        {"enemy y", [&] { enemy->move(enemy->x, enemy->y + 1); }},
        {"enemy life", [&] { enemy->takeDamage(1); }},
        {"enemy status", [&] { enemy->setStatus(STATUS_RETREATING); }},
        {"enemy dead", [&] { enemy->setStatus(STATUS_DEAD); }},
        {"shot x", [&] { shot->x += 1; }},
        {"shot y", [&] { shot->y += 1; }},
        {"shot hit", [&] { shot->makeInactive(); }},
        {"shot gone", [&] { ProjectileFactory::projectilePool.pop_back(); }},
        {"power-up x", [&] { powerUp->move(powerUp->x - 1, powerUp->y); }},
        {"power-up taken", [&] { powerUp->makeInactive(); }},
        {"a tick", [&] { step(); }},
        {"the stage", [] { PlayState::currentLevel = 2; }},
        {"another stage", [] { PlayState::currentLevel = 3; }},
    };
    uint64_t previous = PlayDigest::of(*state);
    for (const Change& change : changes) {
        change.apply();
        const uint64_t digest = PlayDigest::of(*state);
        EXPECT_NE(digest, previous) << change.what;
        EXPECT_EQ(PlayDigest::of(*state), digest) << change.what;
        previous = digest;
    }

    // A dead enemy no longer counts, wherever it lies.
    enemy->move(enemy->x + 50, enemy->y);
    EXPECT_EQ(PlayDigest::of(*state), previous);
}

} // namespace
