// From one stage to the next: the banner, the pause, the next stage built with what carries
// over, and after the last stage the ending and the closing credits; the keys and the
// close button during the pause and the ending act as in play.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "playfixture.h"
#include "states/playevents.h"
#include "world/stagetable.h"

namespace {

// What the game announced: the stages cleared and how it ended.
class Ends : public PlayEvents::Listener {
  public:
    void stageCleared(int stage, int32_t score) override {
        cleared.push_back(stage);
        clearedScores.push_back(score);
    }
    void gameEnded(const PlayEvents::GameEnd& gameEnd) override { ends.push_back(gameEnd); }
    std::vector<int> cleared;
    std::vector<int32_t> clearedScores;
    std::vector<PlayEvents::GameEnd> ends;
};

class StageTransition : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        PlayEvents::subscribe(&ends);
    }
    void TearDown() override {
        PlayEvents::unsubscribe(&ends);
        PlayFixture::TearDown();
    }

    // Kills the boss where it stands in front of the ship and plays until the stage is
    // cleared.
    void clearStage() {
        holdBossAt(500, 240);
        boss()->takeDamage(boss()->getLife());
        for (int i = 0; i < 100 && !state->isStageCleared(); ++i) {
            ASSERT_TRUE(step());
        }
        ASSERT_TRUE(state->isStageCleared());
    }

    Ends ends;
};

TEST_F(StageTransition, TheNextStageBeginsAfterThePauseWithScoreGunAndHalfTheLostLife) {
    dir.write(StageTable::STAGES[1].levelFile, "                    O\n");
    state->loadLevel(1);
    ship()->upgradeWeapon();
    ship()->setLife(60);
    ship()->move(300, 100);
    clearStage();
    EXPECT_EQ(state->getLifeBonus(), 60 * PlayState::LIFE_BONUS_PER_POINT);
    const int score = GameManager::game_score;
    EXPECT_EQ(ends.cleared, (std::vector<int>{1}));
    EXPECT_EQ(ends.clearedScores, (std::vector<int32_t>{score})) << "the bonus included";

    for (int i = 1; i < PlayState::NEXT_STAGE_DELAY; ++i) {
        ASSERT_TRUE(step());
        ASSERT_EQ(PlayState::currentLevel, 1) << "tick " << i << " of the pause";
        ASSERT_TRUE(state->isStageCleared());
    }
    const int lifeBefore = ship()->getLife();
    ASSERT_TRUE(step());
    ASSERT_EQ(PlayState::currentLevel, 2);
    EXPECT_FALSE(state->isStageCleared());
    EXPECT_EQ(state->getTickCount(), 0);
    EXPECT_EQ(GameManager::game_score, score);
    EXPECT_EQ(ship()->getCurrentWeapon()->getWeaponLevel(), 2);
    EXPECT_EQ(ship()->getLife(), lifeBefore + (PlayState::SHIP_LIFE - lifeBefore) / 2);
    EXPECT_EQ(ship()->x, 0);
    EXPECT_EQ(ship()->y, 240);
    EXPECT_TRUE(ship()->isRecovering()) << "protected as at the start of a game";
    ASSERT_NE(boss(), nullptr);
    EXPECT_EQ(boss()->getLife(), StageTable::STAGES[1].boss.life);
    EXPECT_EQ(boss()->x, 6000);
    EXPECT_EQ(boss()->getBossMusic(), SoundManager::getMIDI(StageTable::STAGES[1].bossSongKey));
    EXPECT_EQ(Audio::record().lastMidi, SoundManager::getMIDI(StageTable::STAGES[1].songKey));
    ASSERT_EQ(EnemyFactory::enemyPool.size(), 1u) << "stage 2's own level file";
    EXPECT_EQ(EnemyFactory::enemyPool[0]->x, 640);

    const int played = state->getPlayedTicks();
    ASSERT_TRUE(step());
    EXPECT_EQ(state->getTickCount(), 1);
    EXPECT_EQ(state->getPlayedTicks(), played + 1) << "the game's ticks count on";
    EXPECT_EQ(EnemyFactory::enemyPool[0]->x, 638);
}

// A pause between stages holds the count: no stage begins while paused.
TEST_F(StageTransition, APauseBetweenStagesHoldsTheCount) {
    state->loadLevel(1);
    clearStage();
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(step());
    }
    ASSERT_TRUE(step({KEY_P}));
    ASSERT_TRUE(state->isPaused());
    for (int i = 0; i < 2 * PlayState::NEXT_STAGE_DELAY; ++i) {
        ASSERT_TRUE(step());
    }
    EXPECT_EQ(PlayState::currentLevel, 1);
    ASSERT_TRUE(step({KEY_P}));
    ASSERT_FALSE(state->isPaused());
    int played = 1; // the call that resumes plays a tick
    while (PlayState::currentLevel == 1) {
        ASSERT_LT(played, PlayState::NEXT_STAGE_DELAY);
        ASSERT_TRUE(step());
        ++played;
    }
    // Cleared in a tick, ten after it, the tick that resumed and the rest of the pause.
    EXPECT_EQ(10 + played, PlayState::NEXT_STAGE_DELAY);
}

// Whole games through run(): the boss of the stage the game starts in is killed in its
// first tick; then the keys of the case.
TEST_F(StageTransition, TheGameEndsAsThePlayerDidDuringThePauseAndTheEnding) {
    struct Case {
        const char* what;
        int firstStage;
        // Ticks after the stage was cleared at which the key or the close comes; -1: never.
        int after;
        bool close;
        PlayEvents::Ending ending;
        int endStage;
        std::vector<int> cleared;
    };
    const int last = StageTable::COUNT;
    const Case cases[] = {
        {"Escape between stages", 1, 100, false, PlayEvents::Ending::LEFT, 1, {1}},
        {"close between stages", 1, 100, true, PlayEvents::Ending::CLOSED, 1, {1}},
        {"Escape in the next stage",
         1,
         PlayState::NEXT_STAGE_DELAY + 50,
         false,
         PlayEvents::Ending::LEFT,
         2,
         {1}},
        {"Escape in the ending", last, 100, false, PlayEvents::Ending::CLEARED, last, {last}},
        {"close in the ending", last, 100, true, PlayEvents::Ending::CLOSED, last, {last}},
        {"the ending and the credits", last, -1, false, PlayEvents::Ending::CLEARED, last, {last}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ends = Ends{};
        PlayState::currentLevel = c.firstStage;
        int clearedAt = -1;
        TickScript script([&](int tick) -> TickScript::Keys {
            if (tick == 1) {
                holdBossAt(500, 240);
                boss()->takeDamage(boss()->getLife());
            }
            if (clearedAt < 0 && state->isStageCleared()) {
                clearedAt = tick;
            }
            if (clearedAt >= 0 && c.after >= 0 && tick == clearedAt + c.after) {
                if (c.close) {
                    GameManager::requestClose();
                } else {
                    return {KEY_ESC};
                }
            }
            return {};
        });
        const long frames = GameManager::framesPresented;
        state->run();
        ASSERT_EQ(ends.ends.size(), 1u) << c.what;
        EXPECT_EQ(ends.ends[0].ending, c.ending) << c.what;
        EXPECT_EQ(ends.ends[0].stage, c.endStage) << c.what;
        EXPECT_EQ(ends.cleared, c.cleared) << c.what;
        EXPECT_EQ(ends.ends[0].ticks, state->getPlayedTicks()) << c.what;
        if (c.after < 0) {
            // The ending's ticks of play, then the credits' one pass.
            EXPECT_EQ(clearedAt + PlayState::ENDING_DELAY, state->getPlayedTicks()) << c.what;
            EXPECT_EQ(GameManager::framesPresented - frames, state->getPlayedTicks() + 960)
                << c.what;
        }
        Seams::clearCloseRequest();
    }
}

} // namespace
