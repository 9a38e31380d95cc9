/*
 * Runs one set of life-cycle checks over four sprite classes by reaching them through closures:
 * the table of kinds makes a sprite, wrap() hides its type, and the parameterised tests drive it
 * with update() and takeDamage(). What it shows is read from one pixel of the back buffer, which
 * the fixture's flat-coloured sheets translate back into a sheet and a frame. Row tables list
 * running update totals, so their rows have to stay in ascending order. The tests after them cover
 * Swirl alone: its gun, its facing and the action it owns.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "fixtures.h"
#include "sprites/asteroid.h"
#include "sprites/bullethead.h"
#include "sprites/cylops.h"
#include "sprites/swirl.h"
#include "support/tickscript.h"

namespace {

using sheets::Shown;
using sheets::shownAt;

// One of the sprites with life, hit flash and dying sequence, reached through what they have
// in common (the enemies and the boss share no base beyond Sprite).
struct Subject {
    // Owns the sprite. The closures below hold a plain pointer to the same object, so they may be
    // called only while this pointer still holds it; moving a Subject is fine because the sprite
    // itself stays where it is.
    std::unique_ptr<Sprite> sprite;
    std::function<void(int)> takeDamage;
    std::function<bool()> isDying;
    std::function<bool()> isRecovering;
    std::function<int()> life;
};

// Takes ownership of the target. Each lambda captures the pointer with its concrete type, which is
// how methods that Sprite does not offer stay callable.
template <class T> Subject wrap(T* target) {
    return {std::unique_ptr<Sprite>(target), [target](int d) { target->takeDamage(d); },
            [target] { return target->isDying(); }, [target] { return target->isRecovering(); },
            [target] { return target->getLife(); }};
}

struct Kind {
    std::string name;
    std::function<Subject(int life)> make; // at (300, 200), speed 2, recovery rate 1
    BitmapKeys flying;
    BitmapKeys hit;
    BitmapKeys dying;
    int driftPerUpdate; // pixels moved left by its own update
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Kind.
// Without it a failing test would print the parameter as raw bytes.
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

const Kind KINDS[] = {
    {"Asteroid",
     [](int life) { return wrap(new Asteroid(300, 200, 8, 6, 2, STATUS_ALIVE, life, 1)); },
     BMP_ASTEROID_FLYING, BMP_ASTEROID_HIT, BMP_ASTEROID_DESTROYED, 2},
    {"BulletHead",
     [](int life) { return wrap(new BulletHead(300, 200, 8, 6, 2, STATUS_ALIVE, life, 1)); },
     BMP_BULLET_HEAD_FLYING, BMP_BULLET_HEAD_HIT, BMP_EXPLOSION, 2},
    {"Swirl", [](int life) { return wrap(new Swirl(300, 200, 8, 6, 2, STATUS_ALIVE, life, 1)); },
     BMP_SWIRL_FLYING, BMP_SWIRL_HIT, BMP_EXPLOSION, 0},
    {"Cyclops",
     [](int life) { return wrap(new Cyclops(300, 200, 50, 50, 2, STATUS_ALIVE, life, 1)); },
     BMP_BOSS1_NORMAL, BMP_BOSS1_HIT, BMP_BOSS1_DYING, 0},
};

enum Look { FLYING, HIT, DYING };

class LifeCycleTest : public SpriteFixture, public ::testing::WithParamInterface<Kind> {
  protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        // Eight silent samples are enough, since the tests only count requests and compare this
        // pointer. The registry releases it in the fixture's TearDown.
        dyingSound = SoundManager::addSample(SFX_METEOR_DESTROYED, create_sample(16, 0, 22050, 8));
    }

    // Turns a row's look into the sheet of the kind under test, so that one table of expectations
    // serves all four classes.
    Shown look(Look which, int frame) const {
        const Kind& kind = GetParam();
        const BitmapKeys key = which == FLYING ? kind.flying : which == HIT ? kind.hit : kind.dying;
        return {key, frame};
    }

    // Clears first, so that a pixel left by an earlier draw cannot pass for this one. The sprite's
    // corner has to be on screen for the pixel to be readable.
    static Shown drawn(Sprite& sprite) {
        clear_bitmap(GameManager::buffer);
        sprite.draw();
        return shownAt(sprite.x, sprite.y);
    }

    SAMPLE* dyingSound = nullptr;
};

// Hit after 15 updates, with the flying animation on frame 1 and 5 calls into it: two
// updates show the hit animation at that frame, then the flying one takes over at the hit
// animation's frame, having missed the two calls that advanced the hit animation instead.
TEST_P(LifeCycleTest, HitFlashesForTwoUpdatesKeepingThePose) {
    struct Row {
        int update;
        Look look;
        int frame;
        bool recovering;
    };
    // Updates 16 and 17 go to the hit animation, so update 22 is only the 20th flying call, frame
    // (20 - 1) / 10 = 1, and update 23 is the 21st, frame 2. At 17 the recovery is already over
    // while the hit picture still shows, so neither column follows from the other.
    const Row rows[] = {
        {16, HIT, 1, true},     {17, HIT, 1, false},    {18, FLYING, 1, false},
        {22, FLYING, 1, false}, {23, FLYING, 2, false}, {33, FLYING, 3, false},
    };
    Subject subject = GetParam().make(50);
    Sprite& sprite = *subject.sprite;
    // Fifteen calls reach frame (15 - 1) / 10 = 1. On frame 0 a hit animation that ignored the
    // current pose would look the same.
    for (int i = 0; i < 15; ++i) {
        sprite.update();
    }
    EXPECT_EQ(drawn(sprite), look(FLYING, 1));
    subject.takeDamage(1);
    EXPECT_EQ(subject.life(), 49);
    EXPECT_TRUE(subject.isRecovering());

    // Rows count from the sprite's creation, so the fifteen updates already run are included.
    int done = 15;
    for (const Row& row : rows) {
        for (; done < row.update; ++done) {
            sprite.update();
        }
        SCOPED_TRACE(row.update);
        EXPECT_EQ(drawn(sprite), look(row.look, row.frame));
        EXPECT_EQ(subject.isRecovering(), row.recovering);
        EXPECT_EQ(sprite.status, STATUS_ALIVE);
    }
    EXPECT_EQ(Audio::record().samplesRequested, 0);
}

// Killed before its first update: the first two updates still flash the hit animation while
// the dying one advances underneath from frame 0; the sound starts once, on the first
// update; the 31st update brings the dying animation to its last frame and the 32nd makes
// the sprite dead.
TEST_P(LifeCycleTest, DiesOnTheThirtySecondUpdateAfterTheKillingHit) {
    struct Row {
        int update;
        Look look;
        int frame;
        Status status;
    };
    // The dying animation gets its first call at update 1, hidden by the flash, so frame 1 comes
    // at update 11. Had it waited for the flash to end, frame 1 would come at update 13.
    const Row rows[] = {
        {1, HIT, 0, STATUS_DYING},    {2, HIT, 0, STATUS_DYING},    {3, DYING, 0, STATUS_DYING},
        {10, DYING, 0, STATUS_DYING}, {11, DYING, 1, STATUS_DYING}, {21, DYING, 2, STATUS_DYING},
        {30, DYING, 2, STATUS_DYING}, {31, DYING, 3, STATUS_DYING}, {32, DYING, 3, STATUS_DEAD},
    };
    const Kind& kind = GetParam();
    Subject subject = kind.make(1);
    Sprite& sprite = *subject.sprite;
    subject.takeDamage(1);
    EXPECT_TRUE(subject.isDying());
    EXPECT_FALSE(sprite.isAlive());
    EXPECT_FALSE(sprite.isDead());
    EXPECT_EQ(Audio::record().samplesRequested, 0);

    int done = 0;
    for (const Row& row : rows) {
        for (; done < row.update; ++done) {
            sprite.update();
        }
        SCOPED_TRACE(row.update);
        EXPECT_EQ(sprite.status, row.status);
        // A dying sprite keeps drifting: after 32 updates an asteroid is at 300 - 2 * 32 = 236,
        // while Swirl and Cyclops are still at 300.
        EXPECT_EQ(sprite.x, 300 - kind.driftPerUpdate * row.update);
        EXPECT_EQ(drawn(sprite), look(row.look, row.frame));
        // Checked in every row, so a sound requested again by a later update would fail here.
        EXPECT_EQ(Audio::record().samplesRequested, 1);
    }
    EXPECT_EQ(Audio::record().lastSample, dyingSound);
}

TEST_P(LifeCycleTest, DamageMakesItDyingOnceLifeReachesZero) {
    struct Row {
        Status before;
        int life;
        int damage;
        Status after;
        int lifeAfter;
    };
    // Life is not clamped: 5 - 10 leaves -5. A retreating sprite that survives a hit keeps
    // retreating instead of going back to alive.
    const Row rows[] = {
        {STATUS_ALIVE, 50, 1, STATUS_ALIVE, 49},    {STATUS_ALIVE, 1, 1, STATUS_DYING, 0},
        {STATUS_ALIVE, 5, 10, STATUS_DYING, -5},    {STATUS_RETREATING, 5, 1, STATUS_RETREATING, 4},
        {STATUS_RETREATING, 1, 1, STATUS_DYING, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.life);
        Subject subject = GetParam().make(row.life);
        subject.sprite->setStatus(row.before);
        subject.takeDamage(row.damage);
        EXPECT_EQ(subject.sprite->status, row.after);
        EXPECT_EQ(subject.life(), row.lifeAfter);
        EXPECT_EQ(subject.isDying(), row.after == STATUS_DYING);
        // Holds for the killing hit too, which is why a dying sprite still flashes.
        EXPECT_TRUE(subject.isRecovering());
    }
}

TEST_P(LifeCycleTest, MissingPicturesDrawNothing) {
    // Emptied before the sprite is made, so no lookup, at construction or later, finds a sheet.
    BitmapManager::removeAll();
    Subject subject = GetParam().make(1);
    subject.sprite->update();
    subject.takeDamage(1);
    // Forty updates outlast the 32 of the dying sequence, so drawing is tried in the flash, while
    // dying and when dead.
    for (int i = 0; i < 40; ++i) {
        subject.sprite->update();
        subject.sprite->draw();
    }
    EXPECT_EQ(countPixels(GameManager::buffer, 0, 0, 639, 479, 0), 640 * 480);
}

// GoogleTest accepts only unique names of letters, digits and underscores here, which limits what
// a kind may be called.
INSTANTIATE_TEST_SUITE_P(Kinds, LifeCycleTest, ::testing::ValuesIn(KINDS),
                         [](const auto& testInfo) { return testInfo.param.name; });

class SwirlTest : public SpriteFixture {};

TEST_F(SwirlTest, WithoutABehaviourItStaysPut) {
    Swirl swirl(300, 200, 8, 6, 1, STATUS_ALIVE, 30, 1);
    Weapon* gun = swirl.getCurrentWeapon();
    ASSERT_NE(gun, nullptr);
    for (int i = 0; i < 50; ++i) {
        swirl.update();
    }
    EXPECT_EQ(swirl.x, 300);
    EXPECT_EQ(swirl.y, 200);
    // Its own update neither places nor recharges the gun: the behaviour does.
    EXPECT_EQ(gun->getX(), 308);
    // The gun still sits at the top of the right edge, (300 + 8, 200); the middle of that edge
    // would be y 203.
    EXPECT_EQ(gun->getY(), 200);
    EXPECT_EQ(gun->getCharge(), 0);
    clear_bitmap(GameManager::buffer);
    swirl.draw();
    // Fifty calls give frame (50 - 1) / 10 % 4 = 0, one whole cycle on.
    EXPECT_EQ(shownAt(300, 200), (Shown{BMP_SWIRL_FLYING, 0}));
}

TEST_F(SwirlTest, CarriesAHostileVulcanGun) {
    Swirl swirl(300, 200, 8, 6, 1, STATUS_ALIVE, 30, 1);
    Weapon* gun = swirl.getCurrentWeapon();
    ASSERT_NE(gun, nullptr);
    EXPECT_STREQ(gun->getWeaponName(), "Vulcan Gun");
    EXPECT_TRUE(gun->isHostile());
    EXPECT_EQ(swirl.direction, DIRECTION_LEFT);
}

TEST_F(SwirlTest, FiresByItsFacing) {
    struct Row {
        int direction;
        int shots;
        int angle;
    };
    // A direction that is neither left nor right fires nothing.
    const Row rows[] = {{DIRECTION_LEFT, 1, 145}, {DIRECTION_RIGHT, 1, 0}, {0, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.direction);
        // The pool is shared by all sprites, so the previous row's shot would be counted again.
        ProjectileFactory::clearPool();
        Swirl swirl(300, 200, 8, 6, 1, STATUS_ALIVE, 30, 1);
        swirl.direction = row.direction;
        swirl.fireWeapon();
        ASSERT_EQ(ProjectileFactory::projectilePool.size(), static_cast<size_t>(row.shots));
        if (row.shots > 0) {
            EXPECT_EQ(ProjectileFactory::projectilePool[0]->getAngle(), row.angle);
            EXPECT_TRUE(ProjectileFactory::projectilePool[0]->isHostile());
        }
    }
}

TEST_F(SwirlTest, RunsItsBehaviourUntilItStartsDying) {
    int runs = 0;
    bool deleted = false;
    auto swirl = std::make_unique<Swirl>(300, 200, 8, 6, 1, STATUS_ALIVE, 2, 1);
    swirl->setAction(new CountingAction(&runs, &deleted));
    swirl->update();
    swirl->setStatus(STATUS_RETREATING);
    swirl->update();
    EXPECT_EQ(runs, 2);
    // Life 2 minus 2 is 0, which starts the dying. The action then stops running but stays owned
    // until the swirl is destroyed.
    swirl->takeDamage(2);
    for (int i = 0; i < 40; ++i) {
        swirl->update();
    }
    EXPECT_TRUE(swirl->isDead());
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(deleted);
    swirl.reset();
    EXPECT_TRUE(deleted);
}

TEST_F(SwirlTest, ReplacingTheBehaviourDeletesTheOldOne) {
    int runs = 0;
    // The flags are declared before the swirl because its destructor deletes the second action,
    // which writes to its flag.
    bool firstDeleted = false;
    bool secondDeleted = false;
    Swirl swirl(300, 200, 8, 6, 1, STATUS_ALIVE, 30, 1);
    auto* first = new CountingAction(&runs, &firstDeleted);
    swirl.setAction(first);
    // Setting the same action again must not delete it, or the swirl would be left with a dangling
    // pointer.
    swirl.setAction(first);
    EXPECT_FALSE(firstDeleted);
    swirl.setAction(new CountingAction(&runs, &secondDeleted));
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
}

} // namespace
