// No stage can be sat out: a ship in the top strip, out of the boss's sight, firing all the
// time with its gun at its widest (as if it had taken the power-ups), loses life before the
// boss dies, in every stage. Played headless on the real game folder.
#include <gtest/gtest.h>
#include <string>

#include "support/pilots.h"
#include "support/stagerun.h"
#include "world/stagetable.h"

namespace {

TEST(TopStripCamper, IsHitBeforeTheBossDiesInEveryStage) {
    for (int stage = 1; stage <= StageTable::COUNT; ++stage) {
        const stagerun::Outcome outcome = stagerun::play(stage, pilots::camper, 0, 3);
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_GE(outcome.firstHitTick, 0) << "never hit in " << outcome.ticks << " ticks";
        if (outcome.bossDeadTick >= 0) {
            EXPECT_LT(outcome.firstHitTick, outcome.bossDeadTick);
        }
        EXPECT_FALSE(outcome.cleared && outcome.lifeLeft == PlayState::SHIP_LIFE);
    }
}

} // namespace
