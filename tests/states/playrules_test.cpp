// The collision, damage and scoring rules, in scripted ticks of the play loop. The ship
// stands at (0, 240), 50 x 40; things touch it when they overlap its box and reach at least
// 20 rows below its top (y + height >= 260). Enemies and shots are 8 x 6 and stand still.
#include <gtest/gtest.h>

#include "playfixture.h"

namespace {

class PlayRules : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        state->loadLevel(1); // the fixture level is empty; the boss waits at x 6000
    }
};

TEST_F(PlayRules, OnlyTheFirstEnemyTouchingTheShipHurtsIt) {
    endProtection();
    Enemy* first = addEnemy('O', 10, 262);
    Enemy* second = addEnemy('O', 20, 262);
    step();
    EXPECT_EQ(ship()->getLife(), 140);
    EXPECT_EQ(first->getLife(), 49);
    EXPECT_EQ(second->getLife(), 50);
    EXPECT_TRUE(ship()->isRecovering());
}

TEST_F(PlayRules, EnemyContactComesBeforeAHostileShotWhichPassesThrough) {
    endProtection();
    addEnemy('O', 10, 262);
    Projectile* shot = addShot(true, 20, 262);
    step();
    EXPECT_EQ(ship()->getLife(), 140);
    EXPECT_TRUE(shot->isActive());
    ASSERT_EQ(ProjectileFactory::projectilePool.size(), 1u);
}

// The ship starts with a recovery counter of 1000, 15 off per tick: protected in its first
// 66 ticks, hurt in the 67th.
TEST_F(PlayRules, NothingHurtsTheShipInItsFirst66Ticks) {
    struct Row {
        const char* what;
        int damage;
    };
    const Row rows[] = {{"enemy contact", 10}, {"hostile shot", 5}, {"boss contact", 30}};
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        Enemy* enemy = nullptr;
        Projectile* shot = nullptr;
        if (row.damage == 10) {
            enemy = addEnemy('O', 10, 262);
        } else if (row.damage == 5) {
            shot = addShot(true, 20, 262);
        } else {
            ship()->move(440, 240);
            holdBossAt(482, 240);
        }
        for (int tick = 1; tick <= 66; ++tick) {
            step();
            ASSERT_EQ(ship()->getLife(), 150) << row.what << ", tick " << tick;
        }
        if (enemy) {
            EXPECT_EQ(enemy->getLife(), 50) << row.what;
        }
        if (shot) {
            EXPECT_TRUE(shot->isActive()) << row.what;
        }
        step();
        EXPECT_EQ(ship()->getLife(), 150 - row.damage) << row.what;
        if (enemy) {
            EXPECT_EQ(enemy->getLife(), 49) << row.what;
        }
        if (shot) {
            EXPECT_FALSE(shot->isActive()) << row.what;
        }
        EXPECT_EQ(boss()->getLife(), 1000) << row.what << ": contact never hurts the boss";
    }
}

TEST_F(PlayRules, APlayersShotOverBossAndEnemyHitsTheBoss) {
    holdBossAt(500, 240);
    Enemy* enemy = addEnemy('O', 510, 262);
    Projectile* shot = addShot(false, 510, 262);
    step();
    EXPECT_EQ(boss()->getLife(), 995);
    EXPECT_EQ(enemy->getLife(), 50);
    EXPECT_FALSE(shot->isActive());
    EXPECT_EQ(GameManager::game_score, 0);
}

TEST_F(PlayRules, AShotHitsOnlyTheFirstOfTwoEnemiesInPoolOrder) {
    Enemy* first = addEnemy('B', 300, 300);
    Enemy* second = addEnemy('O', 300, 300);
    addShot(false, 302, 302);
    step();
    EXPECT_EQ(first->getLife(), 20);
    EXPECT_EQ(second->getLife(), 50);
}

TEST_F(PlayRules, SeveralShotsHitOneEnemyInOneTickAndLeaveTheNextTick) {
    Enemy* enemy = addEnemy('O', 300, 300);
    for (int i = 0; i < 3; ++i) {
        addShot(false, 300, 300 + i);
    }
    step();
    EXPECT_EQ(enemy->getLife(), 35);
    ASSERT_EQ(ProjectileFactory::projectilePool.size(), 3u);
    for (const auto& shot : ProjectileFactory::projectilePool) {
        EXPECT_FALSE(shot->isActive());
    }
    step();
    EXPECT_TRUE(ProjectileFactory::projectilePool.empty());
}

TEST_F(PlayRules, AShotPassesADyingEnemy) {
    Enemy* dying = addEnemy('O', 300, 300);
    dying->takeDamage(50);
    Projectile* shot = ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 0, false);
    shot->move(295, 300); // its step of 5 brings it onto the enemy
    ProjectileFactory::projectilePool.emplace_back(shot);
    step();
    EXPECT_TRUE(shot->isActive());
    EXPECT_EQ(shot->x, 300);
    EXPECT_EQ(dying->getLife(), 0);
    step();
    EXPECT_EQ(shot->x, 305);

    // An enemy behind the dying one in the pool takes the hit instead.
    Enemy* behind = addEnemy('O', 305, 300);
    step();
    EXPECT_FALSE(shot->isActive());
    EXPECT_EQ(behind->getLife(), 45);
    EXPECT_EQ(GameManager::game_score, 0);
}

TEST_F(PlayRules, ScoringPlayersHits) {
    struct Row {
        const char* what;
        int damageBefore;
        bool retreating;
        int hits; // one shot per tick
        int score;
    };
    const Row rows[] = {
        {"hit leaving life", 0, false, 1, 0},
        {"killing hit", 45, false, 1, 10},
        {"every hit on a retreating enemy", 0, true, 2, 20},
        {"killing hit on a retreating enemy", 45, true, 1, 10},
    };
    for (const Row& row : rows) {
        TearDown();
        SetUp();
        Enemy* enemy = addEnemy('O', 300, 300);
        if (row.damageBefore > 0) {
            enemy->takeDamage(row.damageBefore);
        }
        if (row.retreating) {
            enemy->setStatus(STATUS_RETREATING);
        }
        for (int i = 0; i < row.hits; ++i) {
            Projectile* shot = addShot(false, 300, 300);
            step();
            EXPECT_FALSE(shot->isActive()) << row.what;
        }
        EXPECT_EQ(GameManager::game_score, row.score) << row.what;
        EXPECT_EQ(enemy->getLife(), 50 - row.damageBefore - 5 * row.hits) << row.what;
    }
}

TEST_F(PlayRules, TheBossKillScores1000Once) {
    holdBossAt(500, 240);
    boss()->takeDamage(995);
    addShot(false, 510, 262);
    step();
    EXPECT_EQ(GameManager::game_score, 1000);
    EXPECT_TRUE(boss()->isDying());

    Projectile* late = addShot(false, 510, 262);
    step();
    EXPECT_TRUE(late->isActive());
    EXPECT_EQ(boss()->getLife(), 0);
    EXPECT_EQ(GameManager::game_score, 1000);
}

TEST_F(PlayRules, ContactKillsScoreNothing) {
    endProtection();
    Enemy* enemy = addEnemy('O', 10, 262);
    enemy->takeDamage(49);
    step();
    EXPECT_TRUE(enemy->isDying());
    EXPECT_EQ(ship()->getLife(), 140);
    EXPECT_EQ(GameManager::game_score, 0);
}

TEST_F(PlayRules, ShotsLeaveThePoolOnceTheirCornerIsOffScreenOrTheyAreSpent) {
    struct Row {
        int x;
        int y;
        bool active;
        bool stays;
    };
    const Row rows[] = {
        {0, 100, true, false},   {100, 0, true, false},    {-5, 100, true, false},
        {640, 100, true, false}, {100, 480, true, false},  {1, 1, true, true},
        {639, 479, true, true},  {100, 100, false, false},
    };
    for (const Row& row : rows) {
        Projectile* shot = addShot(false, row.x, row.y);
        if (!row.active) {
            shot->makeInactive();
        }
        step();
        EXPECT_EQ(ProjectileFactory::projectilePool.size(), row.stays ? 1u : 0u)
            << row.x << "," << row.y;
        ProjectileFactory::clearPool();
    }
}

TEST_F(PlayRules, EnemiesLeaveThePoolOnlyBelowMinus640) {
    struct Row {
        int x;
        bool dead;
        bool stays;
    };
    const Row rows[] = {
        {-100, false, true}, {-640, false, true}, {-641, false, false},
        {-640, true, true},  {-641, true, false},
    };
    for (const Row& row : rows) {
        Enemy* enemy = addEnemy('O', row.x, 100);
        if (row.dead) {
            enemy->setStatus(STATUS_DEAD);
        }
        step();
        EXPECT_EQ(EnemyFactory::enemyPool.size(), row.stays ? 1u : 0u)
            << row.x << (row.dead ? " dead" : "");
        EnemyFactory::clearPool();
    }
}

TEST_F(PlayRules, RemovalsKeepTheWalkGoing) {
    endProtection();
    addEnemy('O', -700, 100);
    addEnemy('O', -700, 100);
    Enemy* touching = addEnemy('O', 10, 262);
    addShot(false, 0, 100);
    addShot(false, 0, 100);
    Projectile* kept = addShot(false, 300, 100);
    step();
    ASSERT_EQ(EnemyFactory::enemyPool.size(), 1u);
    EXPECT_EQ(EnemyFactory::enemyPool[0].get(), touching);
    EXPECT_EQ(touching->getLife(), 49);
    EXPECT_EQ(ship()->getLife(), 140);
    ASSERT_EQ(ProjectileFactory::projectilePool.size(), 1u);
    EXPECT_EQ(ProjectileFactory::projectilePool[0].get(), kept);
}

TEST_F(PlayRules, PickingUpAPowerUpRaisesTheWeaponWithItsSound) {
    // Still protected: power-ups are collected all the same.
    ASSERT_TRUE(ship()->isRecovering());
    auto* powerUp = new PowerUp(12, 250, 32, 32, 2, true);
    PowerUp::powerUpPool.emplace_back(powerUp);
    step();
    EXPECT_FALSE(powerUp->isActive());
    EXPECT_EQ(powerUp->x, 10);
    EXPECT_EQ(ship()->getCurrentWeapon()->getWeaponLevel(), 2);
    const Audio::Record& heard = Audio::record();
    EXPECT_EQ(heard.samplesRequested, 1);
    EXPECT_EQ(heard.lastSample, powerUpSound);

    // Collected power-ups stay in the pool, frozen and silent.
    step();
    EXPECT_EQ(powerUp->x, 10);
    EXPECT_EQ(PowerUp::powerUpPool.size(), 1u);
    EXPECT_EQ(Audio::record().samplesRequested, 1);
    EXPECT_EQ(ship()->getCurrentWeapon()->getWeaponLevel(), 2);
}

TEST_F(PlayRules, ADeadBossIsNeitherUpdatedNorTouching) {
    endProtection();
    ship()->move(440, 240);
    holdBossAt(482, 240);
    boss()->setStatus(STATUS_DEAD);
    boss()->speed = 1;
    step();
    EXPECT_EQ(ship()->getLife(), 150);
    EXPECT_EQ(boss()->x, 482);
}

} // namespace
