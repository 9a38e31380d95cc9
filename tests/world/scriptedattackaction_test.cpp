#include <gtest/gtest.h>

#include "recordingcarrier.h"
#include "sprites/fixtures.h"
#include "world/scriptedattackaction.h"

namespace {

// Owner 40 x 30 with speed 1; the target, 50 x 40, is far ahead and level unless a row says
// otherwise.
TEST(ScriptedAttackAction, FliesInStraightThenTakesEachStepOnceThenFliesStraight) {
    RecordingCarrier owner(642, 200, 40, 30, 1);
    Box target(50, 200, 50, 40);
    ScriptedAttackAction action(&owner, &target, {{-2, 3}, {0, -5}});
    struct Tick {
        int x;
        int y;
    };
    // Off screen until x is below 640: the step that reaches 639 is still a straight one.
    const Tick ticks[] = {{641, 200}, {640, 200}, {639, 200}, {637, 203},
                          {637, 198}, {636, 198}, {635, 198}};
    for (const Tick& expected : ticks) {
        action.performAction();
        EXPECT_EQ(owner.x, expected.x);
        EXPECT_EQ(owner.y, expected.y);
        EXPECT_EQ(owner.weapon.getX(), owner.x - 10);
        EXPECT_EQ(owner.weapon.getY(), owner.y + 15);
    }
    EXPECT_EQ(action.getStepsTaken(), 2u);
    EXPECT_EQ(owner.weapon.recharges, 7);
}

TEST(ScriptedAttackAction, AnEmptyScriptIsAStraightFlight) {
    RecordingCarrier owner(300, 100, 40, 30, 2);
    Box target(50, 100, 50, 40);
    ScriptedAttackAction action(&owner, &target, {});
    for (int tick = 1; tick <= 3; ++tick) {
        action.performAction();
        EXPECT_EQ(owner.x, 300 - 2 * tick);
        EXPECT_EQ(owner.y, 100);
    }
}

// A damaged script cannot throw its swirl further than a screen's width in one tick.
TEST(ScriptedAttackAction, CutsHugeStepsToAScreensWidth) {
    RecordingCarrier owner(300, 100, 40, 30, 1);
    ScriptedAttackAction action(&owner, nullptr, {{-2000000000, 2000000000}, {641, -641}});
    action.performAction();
    EXPECT_EQ(owner.x, 300 - ScriptedAttackAction::MAX_STEP);
    EXPECT_EQ(owner.y, 100 + ScriptedAttackAction::MAX_STEP);
    action.performAction();
    EXPECT_EQ(owner.x, 300);
    EXPECT_EQ(owner.y, 100);
}

// The fire rule is the straight attacker's, taken after the tick's step.
TEST(ScriptedAttackAction, FiresWhenOnScreenAndTheTargetIsAheadAndLevelAfterTheStep) {
    struct Row {
        const char* what;
        int ownerX;
        int dy; // the script's one step, with dx 0
        int targetX;
        int targetY;
        bool fires;
    };
    const Row rows[] = {
        {"level", 500, 0, 50, 180, true},
        {"wholly above", 500, 0, 50, 159, false},
        {"brought level by the step", 500, -2, 50, 159, true},
        {"taken out of line by the step", 500, 2, 50, 160, false},
        {"behind the owner", 500, 0, 600, 200, false},
        {"owner still off screen", 641, 0, 50, 200, false},
    };
    for (const Row& row : rows) {
        RecordingCarrier owner(row.ownerX, 200, 40, 30, 1);
        Box target(row.targetX, row.targetY, 50, 40);
        ScriptedAttackAction action(&owner, &target, {{0, row.dy}});
        action.performAction();
        EXPECT_EQ(owner.fireCalls, row.fires ? 1 : 0) << row.what;
    }
}

} // namespace
