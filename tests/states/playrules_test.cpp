// The collision, damage and scoring rules, in scripted ticks of the play loop. The ship
// stands at (0, 240), 50 x 40; things touch it when they overlap its box and reach at least
// 20 rows below its top (y + height >= 260). Enemies and shots are 8 x 6 and stand still.
#include <functional>
#include <gtest/gtest.h>

#include "playfixture.h"

namespace {

// Every rule test below starts from a loaded level 1 with a living ship and a boss far off to the
// right. The two using-declarations republish fixture helpers as public, because the placing
// lambdas of the touch table stand outside the class and could not call them otherwise.
class PlayRules : public PlayFixture {
  public:
    // Public for the same lambdas: ship() and holdBossAt() are called here on their behalf. The
    // boss is held, so it is still at the given spot when the tick tests for contact, even 66
    // ticks later.
    void placeShipAndBoss(int shipX, int shipY, int bossX, int bossY) {
        ship()->move(shipX, shipY);
        holdBossAt(bossX, bossY);
    }
    Boss* bossOnField() const { return boss(); }
    using PlayFixture::addEnemy;
    using PlayFixture::addShot;

  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        state->loadLevel(1); // the fixture level is empty; the boss waits at x 6000
    }
};

// Both enemies overlap the ship and reach row 262 + 6 = 268, past the limit of 260. Only one
// contact counts: 150 - 10 = 140 for the ship, 50 - 1 = 49 for the first enemy, and the recovery
// that follows is running by the end of the tick.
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
    // The shot touches the ship in the same tick as the enemy. If it counted too, life would be
    // 135 and the shot spent.
    Projectile* shot = addShot(true, 20, 262);
    step();
    EXPECT_EQ(ship()->getLife(), 140);
    EXPECT_TRUE(shot->isActive());
    ASSERT_EQ(ProjectileFactory::projectilePool.size(), 1u);
}

// What can touch the ship, and a reading of its own side of the touch: an enemy loses a
// point of life to the contact, a hostile shot is spent, the boss takes nothing.
struct Touch {
    const char* what;
    // Life the ship loses in the first unprotected tick, out of 150.
    int damage;
    // Puts the touching thing in place and hands back the reading.
    std::function<std::function<int()>(PlayRules&)> place;
    // The reading expected after the 66 protected ticks; the field below it is the one expected
    // after tick 67. For a shot they are 1 and 0, active and spent.
    int readingUntouched;
    int readingTouched;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// its raw bytes.
void PrintTo(const Touch& touch, std::ostream* out) {
    *out << touch.what;
}

class ProtectionRules : public PlayRules, public ::testing::WithParamInterface<Touch> {};

// The ship starts with a recovery counter of 1000, 15 off per tick: protected in its first
// 66 ticks, hurt in the 67th; while it is protected the touch counts on neither side.
TEST_P(ProtectionRules, NothingHurtsTheShipInItsFirst66Ticks) {
    const Touch& touch = GetParam();
    const std::function<int()> reading = touch.place(*this);
    // After 66 ticks the counter is 1000 - 66 * 15 = 10, still above zero; tick 67 takes it to -5.
    // The assertion sits inside the loop so that a failure names the first tick that hurt the
    // ship.
    for (int tick = 1; tick <= 66; ++tick) {
        step();
        ASSERT_EQ(ship()->getLife(), 150) << "tick " << tick;
    }
    EXPECT_EQ(reading(), touch.readingUntouched);
    step();
    EXPECT_EQ(ship()->getLife(), 150 - touch.damage);
    // A shot spent in this tick leaves the pool only in the next one, so the pointer held by the
    // reading is still good here.
    EXPECT_EQ(reading(), touch.readingTouched);
    EXPECT_EQ(boss()->getLife(), 1000) << "contact never hurts the boss";
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ProtectionRules,
    ::testing::Values(Touch{"enemy contact", 10,
                            [](PlayRules&) {
                                Enemy* enemy = PlayRules::addEnemy('O', 10, 262);
                                return std::function<int()>([enemy] { return enemy->getLife(); });
                            },
                            50, 49},
                      Touch{"hostile shot", 5,
                            [](PlayRules&) {
                                Projectile* shot = PlayRules::addShot(true, 20, 262);
                                return std::function<int()>(
                                    [shot] { return shot->isActive() ? 1 : 0; });
                            },
                            1, 0},
                      Touch{"boss contact", 30,
                            [](PlayRules& rules) {
                                // The ship's box ends at column 440 + 50 = 490, so a boss at 482
                                // overlaps it by 8 columns.
                                rules.placeShipAndBoss(440, 240, 482, 240);
                                Boss* boss = rules.bossOnField();
                                return std::function<int()>([boss] { return boss->getLife(); });
                            },
                            1000, 1000}));

// The shot lies over both targets at once. It is spent on the boss, 1000 - 5 = 995, and the enemy
// keeps its 50; a hit that leaves life scores nothing.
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
    // The shot covers part of both enemies, which share one spot, so their order in the pool alone
    // decides which is hit.
    addShot(false, 302, 302);
    step();
    EXPECT_EQ(first->getLife(), 20);
    EXPECT_EQ(second->getLife(), 50);
}

TEST_F(PlayRules, SeveralShotsHitOneEnemyInOneTickAndLeaveTheNextTick) {
    Enemy* enemy = addEnemy('O', 300, 300);
    // Rows 300 to 302 all lie within the enemy's 6 rows, so the three shots take 50 - 3 * 5 = 35.
    for (int i = 0; i < 3; ++i) {
        addShot(false, 300, 300 + i);
    }
    step();
    EXPECT_EQ(enemy->getLife(), 35);
    // Spent shots are still in the pool at the end of the tick that used them up; the next tick
    // removes them.
    ASSERT_EQ(ProjectileFactory::projectilePool.size(), 3u);
    for (const auto& shot : ProjectileFactory::projectilePool) {
        EXPECT_FALSE(shot->isActive());
    }
    step();
    EXPECT_TRUE(ProjectileFactory::projectilePool.empty());
}

TEST_F(PlayRules, AShotPassesADyingEnemy) {
    Enemy* dying = addEnemy('O', 300, 300);
    // Empties the life of 50, which leaves the enemy dying but still in the pool and in the shot's
    // way.
    dying->takeDamage(50);
    // Built directly instead of through addShot(), whose shots stand still: this one has to fly on
    // to show that it was not stopped.
    Projectile* shot = ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 0, false);
    shot->move(295, 300); // its step of 5 brings it onto the enemy
    // The pool's smart pointer takes ownership; the raw pointer is only for looking.
    ProjectileFactory::projectilePool.emplace_back(shot);
    step();
    EXPECT_TRUE(shot->isActive());
    EXPECT_EQ(shot->x, 300);
    EXPECT_EQ(dying->getLife(), 0);
    step();
    EXPECT_EQ(shot->x, 305);

    // An enemy behind the dying one in the pool takes the hit instead.
    Enemy* behind = addEnemy('O', 305, 300);
    // The third step takes the shot from 305 to 310, inside the new enemy's columns 305 to 312.
    step();
    EXPECT_FALSE(shot->isActive());
    EXPECT_EQ(behind->getLife(), 45);
    EXPECT_EQ(GameManager::game_score, 0);
}

struct ScoringCase {
    const char* what;
    // Taken off the starting life of 50 before the first shot: 45 leaves 5, exactly one hit.
    int damageBefore;
    Status status;
    int hits; // one shot per tick
    int score;
};

void PrintTo(const ScoringCase& c, std::ostream* out) {
    *out << c.what;
}

class Scoring : public PlayRules, public ::testing::WithParamInterface<ScoringCase> {};

// An enemy scores 10 when a player's shot kills it; a retreating one scores 10 for every hit.
TEST_P(Scoring, PlayersHits) {
    const ScoringCase& c = GetParam();
    Enemy* enemy = addEnemy('O', 300, 300);
    enemy->takeDamage(c.damageBefore);
    // Set after the damage, so that this is the status the first shot meets.
    enemy->setStatus(c.status);
    for (int i = 0; i < c.hits; ++i) {
        Projectile* shot = addShot(false, 300, 300);
        step();
        EXPECT_FALSE(shot->isActive());
    }
    EXPECT_EQ(GameManager::game_score, c.score);
    // Hits on a retreating enemy cost it life as usual: two of them leave 50 - 10 = 40 and score
    // 20. The hit that kills one scores 10, not 10 for the hit and 10 more for the kill.
    EXPECT_EQ(enemy->getLife(), 50 - c.damageBefore - 5 * c.hits);
}

INSTANTIATE_TEST_SUITE_P(Hits, Scoring,
                         ::testing::Values(ScoringCase{"hit leaving life", 0, STATUS_ALIVE, 1, 0},
                                           ScoringCase{"killing hit", 45, STATUS_ALIVE, 1, 10},
                                           ScoringCase{"every hit on a retreating enemy", 0,
                                                       STATUS_RETREATING, 2, 20},
                                           ScoringCase{"killing hit on a retreating enemy", 45,
                                                       STATUS_RETREATING, 1, 10}));

TEST_F(PlayRules, TheBossKillScores1000Once) {
    holdBossAt(500, 240);
    // Leaves 5 of the boss's 1000, which the one shot below takes.
    boss()->takeDamage(995);
    addShot(false, 510, 262);
    step();
    EXPECT_EQ(GameManager::game_score, 1000);
    EXPECT_TRUE(boss()->isDying());

    // A dying boss no longer stops shots, so this one stays active and the 1000 points are not
    // given again.
    Projectile* late = addShot(false, 510, 262);
    step();
    EXPECT_TRUE(late->isActive());
    EXPECT_EQ(boss()->getLife(), 0);
    EXPECT_EQ(GameManager::game_score, 1000);
}

TEST_F(PlayRules, ContactKillsScoreNothing) {
    endProtection();
    Enemy* enemy = addEnemy('O', 10, 262);
    // Leaves a single point, the amount a contact takes, so the enemy dies by touching the ship
    // and not by a shot.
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
    // A shot stays while 0 < x < 640 and 0 < y < 480: the limits themselves are already outside,
    // as 0 and 640 show against 1 and 639. The last row is well on screen and goes only because it
    // is inactive.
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
        // Rows that stay would otherwise be counted with the next one, which expects a pool of 0
        // or 1.
        ProjectileFactory::clearPool();
    }
}

TEST_F(PlayRules, EnemiesLeaveThePoolOnlyBelowMinus640) {
    struct Row {
        int x;
        bool dead;
        bool stays;
    };
    // Enemies stand still, so each x is tested exactly: -640 stays and -641 goes. Being dead
    // changes neither result, as the last two rows show.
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
    // Two neighbours go in the same tick, for enemies and for shots alike. A walk that stepped on
    // after erasing would skip the second of each pair, and might miss the contact that follows.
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
    // Moves 2 to the left in the tick, from 12 to 10, and overlaps the ship there. The pool owns
    // it from the next line on.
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
    // It still lies on the ship, so a second collection would show here as level 3 and a second
    // sound, and a further step as x 8.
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
    // Gives the boss a step it could take: if it were updated, x would change from 482. At this
    // spot a living boss would also cost the ship 30.
    boss()->speed = 1;
    step();
    EXPECT_EQ(ship()->getLife(), 150);
    EXPECT_EQ(boss()->x, 482);
}

} // namespace
