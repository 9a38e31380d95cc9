#include <allegro.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "playfixture.h"
#include "shell/gamestatemanager.h"
#include "shell/seams.h"
#include "sprites/animation.h"
#include "states/gameoverstate.h"
#include "states/playoverlay.h"

namespace {

// Whether a frame shows the line "Final score: N" exactly as the banner writes it.
bool showsFinalScore(BITMAP* frame, int score) {
    // The line is drawn alone at row 0 and compared with the frame from FIELD_CENTRE_Y + 4 down.
    // Columns 200 to 439 are wider than the text, so the frame must also be black on both sides of
    // it. A longer number fails too.
    BITMAP* expected = create_bitmap(640, 8);
    clear_bitmap(expected);
    textprintf_centre_ex(expected, font, 320, 0, makecol(255, 255, 255), makecol(0, 0, 0),
                         "Final score: %d", score);
    bool same = true;
    for (int y = 0; y < 8 && same; ++y) {
        for (int x = 200; x < 440 && same; ++x) {
            same =
                getpixel(frame, x, PlayOverlay::FIELD_CENTRE_Y + 4 + y) == getpixel(expected, x, y);
        }
    }
    // The loops end through the flag instead of returning, so the bitmap is freed on a mismatch as
    // well.
    destroy_bitmap(expected);
    return same;
}

// Pixels of the bar's fill colour along its middle row.
int barPixels(BITMAP* frame) {
    return countPixels(frame, 0, 30, 639, 30, makecol(230, 48, 40));
}

class StageClear : public PlayFixture {
  protected:
    void beforeInit() override {
        if (withFanfare) {
            dir.write("music/victory.mid", SILENT_SONG);
        }
    }

    // Kills the boss in front of the ship; returns once it is dying.
    void killBoss() {
        // The bar's rows fit a life of 1000, so 995 damage leaves 5 for the shot to take. The step
        // is the first dying tick, and callers that count ticks must include it.
        holdBossAt(500, 240);
        boss()->takeDamage(995);
        addShot(false, 510, 262);
        step();
        ASSERT_TRUE(boss()->isDying());
    }

    // True when the next tick will find the dying animation on its last frame.
    bool diesNextTick() const {
        // The dying check comes first, so the animation is asked for only while the boss is dying.
        return boss()->isDying() && boss()->getDyingAnimation()->isLastAnimationFrame();
    }

    bool withFanfare = true;
};

TEST_F(StageClear, TheBannerAndTheFanfareComeInTheTickTheBossIsDead) {
    state->loadLevel(1);
    // The boss's 1000 and the bonus for the life left.
    const int score = 1000 + 150 * PlayState::LIFE_BONUS_PER_POINT;
    std::vector<bool> banner;
    Seams::setPresentHook([&](BITMAP* frame) { banner.push_back(showsFinalScore(frame, score)); });
    killBoss();
    MIDI* bossSong = SoundManager::getMIDI(MIDI_BOSS1);
    ASSERT_EQ(Audio::record().lastMidi, bossSong) << "started by the boss on screen";
    const int songsBefore = Audio::record().midiStarted;
    int dyingTicks = 1;
    while (!boss()->isDead()) {
        ASSERT_LT(dyingTicks, 200);
        EXPECT_FALSE(state->isStageCleared());
        EXPECT_EQ(Audio::record().lastMidi, bossSong);
        step();
        ++dyingTicks;
    }
    ASSERT_EQ(static_cast<int>(banner.size()), dyingTicks);
    for (int i = 0; i + 1 < dyingTicks; ++i) {
        EXPECT_FALSE(banner[i]) << "dying tick " << i;
    }
    EXPECT_TRUE(banner.back()) << "the first tick with the boss dead";
    EXPECT_TRUE(state->isStageCleared());
    MIDI* fanfare = SoundManager::getMIDI(MIDI_VICTORY);
    ASSERT_NE(fanfare, nullptr);
    EXPECT_EQ(Audio::record().lastMidi, fanfare);
    EXPECT_EQ(Audio::record().midiStarted, songsBefore + 1);

    // Play goes on under the banner; the fanfare is not started again.
    for (int i = 0; i < 30; ++i) {
        step({KEY_D});
    }
    EXPECT_TRUE(banner.back());
    EXPECT_EQ(Audio::record().midiStarted, songsBefore + 1);
    EXPECT_EQ(ship()->x, 90);
}

class StageClearWithoutFanfare : public StageClear {
  protected:
    // The flag has to change before the base SetUp, because beforeInit reads it to decide whether
    // the song file is written.
    void SetUp() override {
        withFanfare = false;
        StageClear::SetUp();
    }
};

TEST_F(StageClearWithoutFanfare, StopsTheBossSongQuietly) {
    state->loadLevel(1);
    EXPECT_TRUE(Seams::messagesShown().empty());
    killBoss();
    ASSERT_EQ(Audio::record().lastMidi, SoundManager::getMIDI(MIDI_BOSS1));
    while (!boss()->isDead()) {
        step();
    }
    EXPECT_TRUE(state->isStageCleared());
    EXPECT_EQ(Audio::record().lastMidi, nullptr) << "a null song stops the boss's";
    EXPECT_TRUE(Seams::messagesShown().empty());
}

// The ship's destruction wins over the boss's death in the same tick, and over a stage
// cleared before: no banner and no fanfare, "GAME OVER" with the score instead.
TEST_F(StageClear, TheShipsDestructionWins) {
    for (const bool clearedBefore : {false, true}) {
        SCOPED_TRACE(clearedBefore ? "stage cleared before" : "boss and ship in one tick");
        TearDown();
        SetUp(); // a new game: the last one's ship is destroyed
        state->loadLevel(1);
        killBoss();
        while (clearedBefore ? !boss()->isDead() : !diesNextTick()) {
            ASSERT_TRUE(step());
        }
        EXPECT_EQ(state->isStageCleared(), clearedBefore);
        const int score = GameManager::game_score;
        const int songs = Audio::record().midiStarted;
        const int stops = Audio::record().midiStopped;
        // An asteroid on the ship takes its last 10 points in the next tick.
        endProtection();
        ship()->setLife(10);
        addEnemy('O', 10, 262);
        BITMAP* shown = create_bitmap(640, 480);
        Seams::setPresentHook([&](BITMAP* frame) { blit(frame, shown, 0, 0, 0, 0, 640, 480); });
        ASSERT_TRUE(step());
        EXPECT_TRUE(boss()->isDead());
        EXPECT_TRUE(ship()->isDestroyed());
        EXPECT_EQ(state->isStageCleared(), clearedBefore);
        EXPECT_EQ(Audio::record().midiStarted, songs) << "no fanfare";
        EXPECT_EQ(Audio::record().midiStopped, stops + 1) << "the boss's song or the fanfare";
        EXPECT_TRUE(showsFinalScore(shown, score));
        EXPECT_EQ(countPixels(shown, 0, PlayOverlay::FIELD_CENTRE_Y + 20, 639,
                              PlayOverlay::FIELD_CENTRE_Y + 27, makecol(255, 255, 255)),
                  0)
            << "the banner's bonus line";
        Seams::setPresentHook(nullptr);
        destroy_bitmap(shown);
    }
}

TEST_F(StageClear, TheBossBarFollowsTheBossesLife) {
    struct Row {
        int damage;
        int filled;
    };
    // Damage is the total so far. With 667 taken, 333 of 1000 is left: 333 * 400 / 1000 = 133.2,
    // cut to 133. With 998 taken, 0.8 of a pixel is cut to 0 although the boss still lives.
    const Row rows[] = {{0, 400}, {5, 398}, {250, 300}, {667, 133}, {998, 0}};
    state->loadLevel(1);
    holdBossAt(500, 240);
    int filled = -1;
    Seams::setPresentHook([&](BITMAP* frame) { filled = barPixels(frame); });
    int taken = 0;
    for (const Row& row : rows) {
        // takeDamage adds to earlier damage, so only the difference is passed: 5, then 245, 417
        // and 331.
        boss()->takeDamage(row.damage - taken);
        taken = row.damage;
        step();
        EXPECT_EQ(filled, row.filled) << "after " << row.damage;
        EXPECT_EQ(PlayOverlay::bossBarLength(boss()->getLife()), row.filled);
    }
}

TEST_F(StageClear, TheBossBarShowsOnlyWhileTheBossIsOnScreenAndNotDead) {
    state->loadLevel(1);
    // A count is never negative, so -1 cannot pass for the expected 0 if no frame was presented.
    int filled = -1;
    Seams::setPresentHook([&](BITMAP* frame) { filled = barPixels(frame); });
    holdBossAt(640, 240);
    step();
    EXPECT_EQ(filled, 0) << "still beyond the right edge";
    holdBossAt(639, 240);
    step();
    EXPECT_EQ(filled, 400) << "its first column on screen";

    // killBoss puts the boss back at x 500, well on screen, so the empty bar at the end comes from
    // its death and not from its position.
    killBoss();
    while (!boss()->isDead()) {
        step();
    }
    EXPECT_EQ(filled, 0);
}

} // namespace
