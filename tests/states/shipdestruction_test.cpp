// The ship's destruction in scripted ticks of the play loop: the hit that empties its life
// destroys it in that tick, it explodes and is gone, play goes on around it and the
// game-over screen follows PlayState::GAME_OVER_DELAY ticks later.
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "playfixture.h"
#include "shell/gamestatemanager.h"
#include "shell/seams.h"
#include "sprites/fixtures.h"
#include "states/gameoverstate.h"
#include "states/playevents.h"
#include "states/playoverlay.h"

namespace {

// The ship stands at (0, 240), 50 x 40; its explosion covers (20, 260) throughout.
constexpr int PROBE_X = 20;
constexpr int PROBE_Y = 260;

class ShipDestruction : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        state->loadLevel(1); // the fixture level is empty; the boss waits at x 6000
    }

    // The ship left with `life`, unprotected, and an asteroid on it: the next tick's contact
    // takes 10.
    void contactNextTick(int life) {
        endProtection();
        ship()->setLife(life);
        addEnemy('O', 10, 262);
    }

    bool gameOverShowing() const {
        return !GameStateManager::isEmpty() &&
               dynamic_cast<GameOverState*>(GameStateManager::getCurrentState());
    }
};

struct CauseCase {
    const char* what;
    int life; // before the hit; -n: n more than the hit takes
    bool destroyed;
};

void PrintTo(const CauseCase& c, std::ostream* out) {
    *out << c.what;
}

class DestroyingHit : public ShipDestruction, public ::testing::WithParamInterface<CauseCase> {};

// Enemy contact (10), a hostile shot (its power) and the boss's contact (30), each against
// a life it empties exactly, one it takes below 0 and one it leaves a point of.
TEST_P(DestroyingHit, DestroysTheShipInTheTickOfTheHit) {
    const CauseCase& c = GetParam();
    endProtection();
    const std::string what = c.what;
    int damage = 0;
    if (what.starts_with("enemy")) {
        addEnemy('O', 10, 262);
        damage = 10;
    } else if (what.starts_with("shot")) {
        damage = addShot(true, 20, 262)->getPower();
    } else {
        ship()->move(440, 240);
        holdBossAt(482, 240);
        damage = 30;
    }
    const int life = c.life >= 0 ? c.life : damage - c.life;
    ship()->setLife(life);
    const int effects = Audio::record().samplesRequested;
    ASSERT_TRUE(step());
    EXPECT_EQ(ship()->getLife(), life - damage);
    EXPECT_EQ(ship()->isDestroyed(), c.destroyed);
    EXPECT_EQ(state->getShipDestroyedTick(), c.destroyed ? 0 : -1);
    if (c.destroyed) {
        EXPECT_GE(Audio::record().midiStopped, 1) << "the song stops";
        EXPECT_EQ(Audio::record().midiStarted, 0) << "the boss on screen starts no song";
        EXPECT_GT(Audio::record().samplesRequested, effects) << "the destruction sound";
    }
}

INSTANTIATE_TEST_SUITE_P(Causes, DestroyingHit,
                         ::testing::Values(CauseCase{"enemy contact to 0", 10, true},
                                           CauseCase{"enemy contact below 0", 4, true},
                                           CauseCase{"enemy contact leaving 1", -1, false},
                                           CauseCase{"shot to 0", 5, true},
                                           CauseCase{"shot leaving 1", -1, false},
                                           CauseCase{"boss contact to 0", 30, true},
                                           CauseCase{"boss contact below 0", 12, true},
                                           CauseCase{"boss contact leaving 1", -1, false}),
                         [](const auto& testInfo) {
                             return "case" + std::to_string(testInfo.index);
                         });

TEST_F(ShipDestruction, TheShipExplodesIgnoresKeysAndIsThenGone) {
    contactNextTick(10);
    ASSERT_TRUE(step());
    ASSERT_TRUE(ship()->isDestroyed());
    EXPECT_EQ(sheets::shownAt(PROBE_X, PROBE_Y), (sheets::Shown{BMP_EXPLOSION, 0}));
    const int x = ship()->x;
    const int y = ship()->y;
    std::vector<int> framesSeen;
    for (int tick = 1; tick <= Ship::EXPLOSION_TICKS + 20; ++tick) {
        ASSERT_TRUE(step({KEY_D, KEY_S, KEY_K})) << "tick " << tick;
        ASSERT_EQ(ship()->x, x) << "tick " << tick;
        ASSERT_EQ(ship()->y, y) << "tick " << tick;
        ASSERT_TRUE(ProjectileFactory::projectilePool.empty()) << "the gun fired in tick " << tick;
        const sheets::Shown shown = sheets::shownAt(PROBE_X, PROBE_Y);
        if (tick < Ship::EXPLOSION_TICKS) {
            ASSERT_EQ(shown.key, BMP_EXPLOSION) << "tick " << tick;
            if (framesSeen.empty() || framesSeen.back() != shown.frame) {
                framesSeen.push_back(shown.frame);
            }
        } else {
            EXPECT_EQ(shown, sheets::NOTHING) << "tick " << tick << ": the wreck is gone";
        }
    }
    EXPECT_EQ(framesSeen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ship()->getStatus(), STATUS_DEAD);

    // Nothing reaches it any more: no contact damage either way, no power-up collected.
    endProtection();
    const int life = ship()->getLife();
    Enemy* enemy = addEnemy('O', 10, 262);
    Projectile* shot = addShot(true, 20, 262);
    ASSERT_TRUE(step());
    EXPECT_EQ(ship()->getLife(), life);
    EXPECT_EQ(enemy->getLife(), 50);
    EXPECT_TRUE(shot->isActive());
}

// Play goes on without the ship: enemies move, the boss's song does not start when it
// comes on screen, and the last hits are not scored against a ship that is gone.
TEST_F(ShipDestruction, PlayGoesOnAndTheBossStartsNoSong) {
    Enemy* passing = addEnemy('O', 400, 100);
    passing->speed = 1;
    contactNextTick(10);
    ASSERT_TRUE(step());
    ASSERT_TRUE(ship()->isDestroyed());
    const int songs = Audio::record().midiStarted;
    holdBossAt(600, 240);
    const int enemyX = passing->x;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(step());
    }
    EXPECT_LT(passing->x, enemyX);
    EXPECT_EQ(Audio::record().midiStarted, songs) << "the boss on screen started its song";
}

TEST_F(ShipDestruction, EscapeLeavesAtOnceDuringTheExplosion) {
    contactNextTick(10);
    ASSERT_TRUE(step());
    ASSERT_TRUE(step());
    bool gameOverShown = false;
    Seams::setPresentHook([&](BITMAP*) { gameOverShown |= gameOverShowing(); });
    EXPECT_FALSE(step({KEY_ESC}));
    EXPECT_FALSE(gameOverShown);
}

// A pause in the middle of the sequence holds it: the game-over screen comes after the same
// number of played ticks, however long the pause.
TEST_F(ShipDestruction, APauseHoldsTheSequence) {
    contactNextTick(10);
    ASSERT_TRUE(step());
    for (int tick = 1; tick <= 50; ++tick) {
        ASSERT_TRUE(step());
    }
    ASSERT_TRUE(step({KEY_P}));
    for (int call = 0; call < PlayState::GAME_OVER_DELAY + 50; ++call) {
        ASSERT_TRUE(step());
        ASSERT_TRUE(state->isPaused());
    }
    ASSERT_TRUE(step({KEY_P})); // resumes and plays tick 51
    ASSERT_FALSE(state->isPaused());
    for (int tick = 52; tick < PlayState::GAME_OVER_DELAY; ++tick) {
        ASSERT_TRUE(step()) << "tick " << tick;
    }
    TickScript leave(
        [](int tick) { return tick == 0 ? TickScript::Keys{} : TickScript::Keys{KEY_A}; });
    bool gameOverShown = false;
    Seams::setPresentHook([&](BITMAP*) { gameOverShown |= gameOverShowing(); });
    GameTimer::game_ticker = 1;
    EXPECT_FALSE(state->tick()) << "tick " << PlayState::GAME_OVER_DELAY;
    EXPECT_TRUE(gameOverShown);
}

// What a frame of run() showed: the game-over screen, or play with or without the overlay.
struct Shown {
    bool gameOver;
    bool finalScore;
};

struct EndCase {
    const char* what;
    int life;              // before play
    bool touched;          // an asteroid touches the ship in the first tick
    std::vector<int> held; // keys held from the first tick on, until the screen leaves
    int heldOverScreen;    // ticks the game-over screen keeps getting them
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.what;
}

class GameOverEntry : public ShipDestruction, public ::testing::WithParamInterface<EndCase> {
  protected:
    void SetUp() override {
        PlayFixture::SetUp(); // run() loads the level itself
    }
};

// Whatever is held, the game-over screen comes after the ship's destruction tick and
// GAME_OVER_DELAY more; it stays while the keys of play are held (A among them), and a
// release and a fresh A leave it.
TEST_P(GameOverEntry, ComesAfterTheDelayAndLeavesOnAFreshA) {
    const EndCase& c = GetParam();
    ship()->setLife(c.life);
    bool placed = false;
    int screenTicks = 0;
    std::vector<Shown> frames;
    TickScript script([&](int tick) -> TickScript::Keys {
        if (!placed && c.touched) {
            // The level is loaded by the first wait: put an asteroid on the ship.
            endProtection();
            addEnemy('O', 10, 262);
            placed = true;
        }
        if (tick > 1000) {
            return {KEY_ESC}; // a way out if the screen never comes
        }
        if (gameOverShowing() && ++screenTicks > c.heldOverScreen) {
            return screenTicks == c.heldOverScreen + 1 ? TickScript::Keys{}
                                                       : TickScript::Keys{KEY_A};
        }
        return c.held;
    });
    Seams::setPresentHook([&](BITMAP* frame) {
        const bool over = gameOverShowing();
        frames.push_back({over, !over && countPixels(frame, 200, PlayOverlay::FIELD_CENTRE_Y + 4,
                                                     440, PlayOverlay::FIELD_CENTRE_Y + 11,
                                                     makecol(255, 255, 255)) > 50});
    });
    state->run();

    const int playFrames = 1 + PlayState::GAME_OVER_DELAY;
    ASSERT_EQ(static_cast<int>(frames.size()), playFrames + c.heldOverScreen + 1) << c.what;
    for (int i = 0; i < playFrames; ++i) {
        ASSERT_FALSE(frames[i].gameOver) << c.what << ", frame " << i;
        ASSERT_TRUE(frames[i].finalScore) << c.what << ", frame " << i;
    }
    for (std::size_t i = playFrames; i < frames.size(); ++i) {
        ASSERT_TRUE(frames[i].gameOver) << c.what << ", frame " << i;
    }
    // The game ended as after Escape: the level is gone; the song stopped with the ship.
    EXPECT_EQ(state->getBoss(), nullptr) << c.what;
    EXPECT_TRUE(EnemyFactory::enemyPool.empty()) << c.what;
    EXPECT_EQ(Audio::record().midiStarted, 1) << c.what << ": only the level's song";
    EXPECT_EQ(Audio::record().midiStopped, 2) << c.what << ": by the destruction and the unload";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverEntry,
    ::testing::Values(EndCase{"no life from the start", 0, false, {}, 3},
                      EndCase{"below zero", -20, false, {}, 0},
                      EndCase{"A held all along", 0, false, {KEY_A}, 40},
                      EndCase{"the last life lost by contact", 10, true, {}, 2},
                      EndCase{"contact with A, D and K held", 10, true, {KEY_A, KEY_D, KEY_K}, 5}),
    [](const auto& testInfo) { return "case" + std::to_string(testInfo.index); });

} // namespace

namespace {

// The game-over banner says where the game places, as the player's games are kept; a
// recording played back is nobody's new game and shows no place.
TEST_F(ShipDestruction, TheBannerSaysWhereTheGamePlacesUnlessItIsAReplay) {
    struct Keeps : PlayEvents::Listener {
        int placeFor(int32_t) override { return 1; }
    } keeps;
    PlayEvents::subscribe(&keeps);
    BITMAP* frame = create_bitmap(640, 480);
    const int gold = makecol(255, 214, 120);
    auto placeLine = [&] {
        return countPixels(frame, 0, PlayOverlay::PLACE_Y, 639, PlayOverlay::PLACE_Y + 7, gold);
    };
    Seams::setPresentHook([&](BITMAP* presented) { blit(presented, frame, 0, 0, 0, 0, 640, 480); });
    ASSERT_TRUE(step());
    EXPECT_EQ(placeLine(), 0) << "a place shows before the game is over";
    contactNextTick(10);
    ASSERT_TRUE(step());
    ASSERT_TRUE(ship()->isDestroyed());
    EXPECT_GT(placeLine(), 0);
    state->setReplay(true);
    ASSERT_TRUE(step());
    EXPECT_EQ(placeLine(), 0);
    Seams::setPresentHook(nullptr);
    PlayEvents::unsubscribe(&keeps);
    destroy_bitmap(frame);
}

} // namespace
