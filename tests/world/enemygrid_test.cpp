// The grid against the reference, the hit rule as it reads (every enemy of the pool, in order),
// side by side over many random pools and shots, the hits of one step changing what later shots
// find.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

#include "sprites/asteroid.h"
#include "sprites/fixtures.h"
#include "support/reference.h"
#include "weapons/projectile.h"
#include "weapons/projectilefactory.h"
#include "world/enemygrid.h"

namespace {

// Coordinates where boxes start or end that matter to the grid: the field's edges, the
// screen's edges, cell edges (every 64 pixels from -64), and far outside.
constexpr int EDGES[] = {-100000, -200, -65, -64, -63, -1,  0,   1,     63,  64,
                         65,      127,  128, 320, 479, 480, 481, 543,   544, 545,
                         639,     640,  641, 703, 704, 705, 900, 100000};

class World {
  public:
    explicit World(unsigned seed) : random(seed) {}

    // A coordinate near an edge (a box may start there, or end there) or anywhere.
    int coordinate(int size) {
        switch (pick(0, 3)) {
        case 0:
            return EDGES[pick(0, static_cast<int>(std::size(EDGES)) - 1)] + pick(-2, 2);
        case 1:
            return EDGES[pick(0, static_cast<int>(std::size(EDGES)) - 1)] - size + pick(-2, 2);
        default:
            return pick(-150, 800);
        }
    }

    // Mostly the sizes of the game's sprites; now and then none, or upside down.
    int size() {
        const int roll = pick(0, 19);
        if (roll == 0) {
            return 0;
        }
        if (roll == 1) {
            return -pick(1, 30);
        }
        return roll < 12 ? pick(1, 40) : pick(41, 200);
    }

    void fillPool(int count) {
        static constexpr Status STATUSES[] = {STATUS_ALIVE, STATUS_ALIVE, STATUS_RETREATING,
                                              STATUS_DYING, STATUS_DEAD};
        for (int i = 0; i < count; ++i) {
            const int width = size();
            const int height = size();
            const Status status = STATUSES[pick(0, static_cast<int>(std::size(STATUSES)) - 1)];
            pool.push_back(std::make_unique<Asteroid>(coordinate(width), coordinate(height), width,
                                                      height, 0, status, pick(1, 3), 1));
        }
    }

    Projectile* shot() {
        Projectile* shot = ProjectileFactory::getProjectile(
            pick(0, 1) ? PROJECTILE_VULCAN : PROJECTILE_BEAM, 0, pick(0, 3) == 0);
        shots.emplace_back(shot);
        shot->width = pick(0, 9) == 0 ? size() : pick(1, 40);
        shot->height = pick(0, 9) == 0 ? size() : pick(1, 12);
        shot->x = coordinate(shot->width);
        shot->y = coordinate(shot->height);
        if (pick(0, 5) == 0) {
            shot->makeInactive();
        }
        return shot;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    EnemyGrid::Pool pool;

  private:
    std::mt19937 random;
    std::vector<std::unique_ptr<Projectile>> shots;
};

class EnemyGridTest : public SpriteFixture {};

// Notes as the enemy step takes them: every enemy of the pool, in order.
void noteAll(EnemyGrid& grid, const EnemyGrid::Pool& pool) {
    grid.beginNotes();
    for (size_t index = 0; index < pool.size(); ++index) {
        grid.note(index, *pool[index]);
    }
    grid.endNotes(pool);
}

// With the enemy step's notes or without them.
class EnemyGridAnswers : public EnemyGridTest, public ::testing::WithParamInterface<bool> {};

// One projectile step, many times over: each shot is asked of both; a hit takes the enemy's
// life as in play, so later shots of the step may find it dying and pass on to the next.
TEST_P(EnemyGridAnswers, FindsTheSameEnemyAsTheReference) {
    int questions = 0;
    int hits = 0;
    int hitsPastTheFirstOverlap = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        World world(seed);
        world.fillPool(world.pick(0, 3) == 0 ? world.pick(0, 5) : world.pick(6, 250));
        EnemyGrid grid;
        if (GetParam()) {
            noteAll(grid, world.pool);
        }
        for (int i = world.pick(1, 60); i > 0; --i) {
            Projectile* shot = world.shot();
            Enemy* expected = Reference::firstHitInPool(world.pool, shot);
            Enemy* found = grid.firstHit(world.pool, shot);
            ++questions;
            ASSERT_EQ(found, expected) << "seed " << seed << ", shot at " << shot->x << ","
                                       << shot->y << " size " << shot->width << "x" << shot->height;
            if (found) {
                ++hits;
                // Overlapped, but dead or dying: the rule passed it over.
                for (const auto& enemy : world.pool) {
                    if (enemy.get() == found) {
                        break;
                    }
                    hitsPastTheFirstOverlap += shot->collides(enemy.get()) ? 1 : 0;
                }
                found->takeDamage(shot->getPower());
                shot->makeInactive();
            }
        }
    }
    // The random worlds reach every kind of answer.
    EXPECT_GT(questions, 10000);
    EXPECT_GT(hits, 1000);
    EXPECT_GT(hitsPastTheFirstOverlap, 100);
}

INSTANTIATE_TEST_SUITE_P(Notes, EnemyGridAnswers, ::testing::Bool(),
                         [](const auto& testInfo) { return testInfo.param ? "noted" : "unnoted"; });

// Notes that no longer describe the pool are not used: an enemy has joined since, the notes
// were of another pool, or they were forgotten and the enemies have moved.
TEST_F(EnemyGridTest, NotesOfAnotherPoolOrSizeAreNotUsed) {
    struct Case {
        const char* what;
        std::function<void(EnemyGrid&, World&, EnemyGrid::Pool&)> afterNotes;
    } cases[] = {
        {"an enemy joined",
         [](EnemyGrid&, World&, EnemyGrid::Pool& pool) {
             pool.push_back(std::make_unique<Asteroid>(300, 200, 40, 40, 0, STATUS_ALIVE, 5, 1));
         }},
        {"another pool's notes",
         [](EnemyGrid& grid, World&, EnemyGrid::Pool& pool) {
             for (const auto& enemy : pool) {
                 enemy->x = 300;
                 enemy->y = 200;
             }
             EnemyGrid::Pool other;
             other.push_back(std::make_unique<Asteroid>(0, 0, 10, 10, 0, STATUS_ALIVE, 5, 1));
             noteAll(grid, other);
         }},
        {"forgotten, then moved",
         [](EnemyGrid& grid, World&, EnemyGrid::Pool& pool) {
             grid.forgetNotes();
             for (const auto& enemy : pool) {
                 enemy->x = 300;
                 enemy->y = 200;
             }
         }},
    };
    for (const Case& c : cases) {
        World world(11);
        world.fillPool(60);
        for (const auto& enemy : world.pool) {
            enemy->x = 100000; // all out of the field when noted
        }
        EnemyGrid grid;
        noteAll(grid, world.pool);
        c.afterNotes(grid, world, world.pool);
        std::unique_ptr<Projectile> shot(
            ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 0, false));
        shot->x = 310;
        shot->y = 210;
        Enemy* expected = Reference::firstHitInPool(world.pool, shot.get());
        ASSERT_NE(expected, nullptr) << c.what;
        EXPECT_EQ(grid.firstHit(world.pool, shot.get()), expected) << c.what;
    }
}

// Between steps the enemies move; after invalidate() the grid follows them.
TEST_F(EnemyGridTest, FollowsTheEnemiesAfterInvalidate) {
    World world(7);
    world.fillPool(200);
    EnemyGrid grid;
    for (int step = 0; step < 30; ++step) {
        grid.invalidate();
        for (int i = 0; i < 40; ++i) {
            Projectile* shot = world.shot();
            ASSERT_EQ(grid.firstHit(world.pool, shot), Reference::firstHitInPool(world.pool, shot))
                << "step " << step;
        }
        for (const auto& enemy : world.pool) {
            enemy->x -= world.pick(0, 70);
            enemy->y += world.pick(-30, 30);
        }
    }
}

TEST_F(EnemyGridTest, HostileAndSpentShotsHitNoEnemy) {
    EnemyGrid::Pool pool;
    pool.push_back(std::make_unique<Asteroid>(100, 100, 30, 30, 0, STATUS_ALIVE, 5, 1));
    EnemyGrid grid;
    struct Case {
        const char* what;
        bool hostile;
        bool active;
        bool hits;
    } cases[] = {
        {"player's shot", false, true, true},
        {"hostile shot", true, true, false},
        {"spent shot", false, false, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Projectile> shot(
            ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 0, c.hostile));
        shot->x = 110;
        shot->y = 110;
        if (!c.active) {
            shot->makeInactive();
        }
        EXPECT_EQ(grid.firstHit(pool, shot.get()) != nullptr, c.hits) << c.what;
        EXPECT_EQ(Reference::firstHitInPool(pool, shot.get()) != nullptr, c.hits) << c.what;
    }
}

} // namespace
