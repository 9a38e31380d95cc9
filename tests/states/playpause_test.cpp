#include <allegro.h>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "playfixture.h"
#include "shell/input.h"
#include "shell/screensaver.h"
#include "shell/seams.h"
#include "sprites/animation.h"
#include "sprites/gamebackground.h"
#include "states/playoverlay.h"

namespace {

// Every number that changes while play runs: positions, life and recovery counters,
// animation frames, the gun's charge, the background's scroll, the shots, the tick count.
std::vector<long> everythingThatMoves(const PlayState& play) {
    std::vector<long> all{play.getTickCount(),
                          GameManager::game_score,
                          PlayState::ship->x,
                          PlayState::ship->y,
                          PlayState::ship->getRecoveryCounter(),
                          PlayState::ship->getCurrentWeapon()->getCharge(),
                          play.getBackground()->getScrollOffset()};
    for (const auto& enemy : EnemyFactory::enemyPool) {
        all.insert(all.end(), {enemy->x, enemy->y, enemy->getStatus(), enemy->getLife(),
                               enemy->getRecoveryCounter(),
                               enemy->getCurrentAnimation()->getCurrentAnimationFrameNumber()});
    }
    all.push_back(static_cast<long>(ProjectileFactory::projectilePool.size()));
    for (const auto& shot : ProjectileFactory::projectilePool) {
        all.insert(all.end(), {shot->x, shot->y, shot->isActive()});
    }
    Boss* boss = play.getBoss();
    all.insert(all.end(), {boss->x, boss->y, boss->getLife(), boss->getRecoveryCounter(),
                           boss->getCurrentAnimation()->getCurrentAnimationFrameNumber()});
    return all;
}

uint64_t frameSum(BITMAP* frame) {
    uint64_t sum = 1469598103934665603ull;
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            sum = (sum ^ static_cast<uint64_t>(getpixel(frame, x, y))) * 1099511628211ull;
        }
    }
    return sum;
}

class PlayPause : public PlayFixture {
  protected:
    // One call of the play loop with these keys held and `owed` ticks owed.
    bool stepOwing(const TickScript::Keys& keys, int owed) {
        TickScript::releaseAll();
        for (int k : keys) {
            key[k] = 1;
        }
        GameTimer::game_ticker = owed;
        return state->tick();
    }

    // A level in motion: an asteroid drifting, the boss on screen going about its patrol,
    // the ship's shots in flight.
    void startMoving() {
        state->loadLevel(1);
        addEnemy('O', 400, 100)->speed = 2;
        boss()->move(482, 240);
        for (int i = 0; i < 12; ++i) {
            step({KEY_K, KEY_D});
        }
        ASSERT_FALSE(ProjectileFactory::projectilePool.empty());
    }
};

TEST_F(PlayPause, FreezesEverythingAndShowsTheDimmedFrame) {
    startMoving();
    std::vector<BITMAP*> frames;
    Seams::setPresentHook([&](BITMAP* frame) {
        BITMAP* copy = create_bitmap(frame->w, frame->h);
        blit(frame, copy, 0, 0, 0, 0, frame->w, frame->h);
        frames.push_back(copy);
    });
    step({KEY_K});
    const std::vector<long> before = everythingThatMoves(*state);

    step({KEY_P});
    ASSERT_TRUE(state->isPaused());
    EXPECT_EQ(Audio::record().midiPaused, 1);
    // Keys of play do nothing while paused.
    const TickScript::Keys held[] = {{KEY_K}, {KEY_D, KEY_W}, {}, {KEY_A, KEY_S, KEY_K}};
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(step(held[i % 4]));
    }
    EXPECT_TRUE(state->isPaused());
    EXPECT_EQ(everythingThatMoves(*state), before);
    EXPECT_EQ(Audio::record().midiPaused, 1);
    EXPECT_EQ(Audio::record().midiResumed, 0);

    ASSERT_EQ(frames.size(), 42u);
    const uint64_t paused = frameSum(frames[1]);
    for (std::size_t i = 2; i < frames.size(); ++i) {
        EXPECT_EQ(frameSum(frames[i]), paused) << "paused frame " << i;
    }
    // The band as it was; the field at half brightness, away from the pause's own text (the
    // letters, how to go on and the keys of play, the last line from FIELD_CENTRE_Y + 20);
    // "PAUSED" in white.
    BITMAP* last = frames[0];
    BITMAP* shown = frames[1];
    int lit = 0;
    for (int y = 0; y < 480; ++y) {
        const bool text =
            y >= PlayOverlay::FIELD_CENTRE_Y - 40 && y <= PlayOverlay::FIELD_CENTRE_Y + 27;
        for (int x = 0; x < 640 && !text; ++x) {
            const int was = getpixel(last, x, y);
            const int dimmed = y < PlayOverlay::FIELD_TOP ? was : (was >> 1) & 0x7BEF;
            lit += y >= PlayOverlay::FIELD_TOP && was != 0;
            ASSERT_EQ(getpixel(shown, x, y), dimmed) << x << "," << y;
        }
    }
    EXPECT_GT(lit, 500) << "the field had something to dim";
    const int lettersWidth = PlayOverlay::largeTextWidth(PlayOverlay::PAUSED_TEXT, 3);
    EXPECT_GT(countPixels(shown, 320 - lettersWidth / 2, PlayOverlay::FIELD_CENTRE_Y - 40,
                          320 + lettersWidth / 2, PlayOverlay::FIELD_CENTRE_Y,
                          makecol(255, 255, 255)),
              300);
    Seams::setPresentHook(nullptr);
    for (BITMAP* frame : frames) {
        destroy_bitmap(frame);
    }

    // P again: play goes on from where it stood, one tick further.
    step({});
    step({KEY_P});
    EXPECT_FALSE(state->isPaused());
    EXPECT_EQ(Audio::record().midiResumed, 1);
    EXPECT_EQ(state->getTickCount(), before[0] + 1);
    EXPECT_NE(everythingThatMoves(*state), before);
}

TEST_F(PlayPause, EachPausedCallTakesOneOwedTickAndResumingDropsTheRest) {
    state->loadLevel(1);
    step({});
    stepOwing({KEY_P}, 3);
    EXPECT_EQ(GameTimer::game_ticker, 2);
    stepOwing({}, 9);
    EXPECT_EQ(GameTimer::game_ticker, 8);
    EXPECT_EQ(state->getTickCount(), 1);

    // The call that resumes plays one tick; the eleven owed beyond it are dropped, so the
    // loop waits for the timer instead of racing through them.
    stepOwing({KEY_P}, 12);
    EXPECT_FALSE(state->isPaused());
    EXPECT_EQ(state->getTickCount(), 2);
    EXPECT_EQ(GameTimer::game_ticker, 0);
}

struct PressCase {
    const char* what;
    std::vector<TickScript::Keys> ticks;
    std::string paused; // after each tick: P paused, - playing
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.what;
}

class PauseKey : public PlayPause, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PauseKey, TogglesOncePerPress) {
    const PressCase& c = GetParam();
    state->loadLevel(1);
    std::string paused;
    for (const TickScript::Keys& keys : c.ticks) {
        step(keys);
        paused += state->isPaused() ? 'P' : '-';
    }
    EXPECT_EQ(paused, c.paused) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PauseKey,
    ::testing::Values(
        PressCase{"held down pauses once", {{KEY_P}, {KEY_P}, {KEY_P}, {KEY_P}, {KEY_P}}, "PPPPP"},
        PressCase{"a second press resumes", {{}, {KEY_P}, {}, {KEY_P}, {}}, "-PP--"},
        PressCase{
            "held through the resume", {{KEY_P}, {}, {KEY_P}, {KEY_P}, {KEY_P}, {}}, "PP----"},
        PressCase{"the Pause key is P", {{KEY_PAUSE}, {}, {KEY_PAUSE}}, "PP-"},
        PressCase{"P and Pause together are one press",
                  {{KEY_P, KEY_PAUSE}, {KEY_P}, {}, {KEY_PAUSE}},
                  "PPP-"}),
    [](const auto& testInfo) { return "case" + std::to_string(testInfo.index); });

TEST_F(PlayPause, EscapeLeavesFromThePause) {
    state->loadLevel(1);
    step({KEY_P});
    const long frames = GameManager::framesPresented;
    EXPECT_FALSE(step({KEY_ESC}));
    EXPECT_EQ(GameManager::framesPresented, frames);
}

TEST_F(PlayPause, LosingTheFocusPausesUntilP) {
    state->loadLevel(1);
    step({});
    Input::noteFocusLost();
    step({});
    EXPECT_TRUE(state->isPaused());
    // Coming back, or losing the focus again, does not resume; only P does.
    for (int i = 0; i < 20; ++i) {
        if (i == 10) {
            Input::noteFocusLost();
        }
        step({});
        EXPECT_TRUE(state->isPaused()) << i;
    }
    step({KEY_P});
    EXPECT_FALSE(state->isPaused());
    EXPECT_EQ(state->getTickCount(), 2);
}

// The whole loop: the loss arrives between two ticks, as from the library's callback, and
// every call is one set of keys for a recording, paused or not.
TEST_F(PlayPause, TheLoopPausesWhereTheFocusWasLostAndRecordsEveryCall) {
    std::vector<uint8_t> sets;
    Input::setObserver([&](uint8_t keys) { sets.push_back(keys); });
    Input::noteFocusLost(); // while the title showed: not this game's
    {
        TickScript script([](int tick) -> TickScript::Keys {
            if (tick == 3) {
                Input::noteFocusLost();
            }
            if (tick == 53) {
                return {KEY_P};
            }
            return tick == 60 ? TickScript::Keys{KEY_ESC} : TickScript::Keys{};
        });
        state->run();
    }
    Input::setObserver(nullptr);

    ASSERT_EQ(sets.size(), 61u);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ((sets[i] & Input::KEYS_FOCUS_LOST) != 0, i == 3) << i;
    }
    // Ticks 0 to 2 and 53 to 59 were played.
    EXPECT_EQ(state->getTickCount(), 10);
}

} // namespace

// A pad player touches no key: play keeps the screen saver away, but only while it plays.
TEST_F(PlayPause, OnlyTicksPlayedCountTowardsTheScreenSaversReset) {
    int resets = 0;
    Seams::setScreenSaverResetter([&] { ++resets; });
    // No level: nothing can end the game in the ticks this takes.
    const int paused = 500;
    for (int tick = 0; tick < ScreenSaver::RESET_EVERY + paused; ++tick) {
        // A pause from tick 100 for `paused` ticks: P pressed on entering and on leaving.
        const bool toggle = tick == 100 || tick == 100 + paused;
        stepOwing(toggle ? TickScript::Keys{KEY_P} : TickScript::Keys{}, 1);
        if (tick == ScreenSaver::RESET_EVERY + paused - 2) {
            EXPECT_EQ(resets, 0);
        }
    }
    Seams::setScreenSaverResetter(nullptr);
    EXPECT_EQ(resets, 1);
}
