#include <allegro.h>
#include <gtest/gtest.h>
#include <vector>

#include "sprites/animation.h"

namespace {

// A memory sheet that lives for one test, as the registry's sheets live for one game.
class AnimationTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (BITMAP* sheet : sheets) {
            destroy_bitmap(sheet);
        }
    }
    BITMAP* sheet(int w, int h) {
        BITMAP* made = create_bitmap(w, h);
        clear_bitmap(made);
        sheets.push_back(made);
        return made;
    }
    std::vector<BITMAP*> sheets;
};

TEST_F(AnimationTest, EachFrameStaysForFrameDelayCalls) {
    Animation animation(sheet(128, 16), 10, 4, EXTRACT_HORIZONTAL);
    // Frame shown after each number of animate() calls.
    const std::vector<std::pair<int, int>> expected = {
        {0, 0}, {1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {31, 3}, {40, 3}, {41, 0}, {51, 1},
    };
    int calls = 0;
    for (const auto& [after, frame] : expected) {
        while (calls < after) {
            animation.animate();
            ++calls;
        }
        EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), frame) << "after " << after;
        EXPECT_EQ(animation.isLastAnimationFrame(), frame == 3) << "after " << after;
        EXPECT_EQ(animation.getCurrentAnimationFrame(), animation.getFrame(frame));
    }
}

TEST_F(AnimationTest, OneFrameAnimationIsAlwaysOnItsLastFrame) {
    Animation animation(sheet(40, 6), 1, 1, EXTRACT_HORIZONTAL);
    for (int call = 1; call <= 5; ++call) {
        animation.animate();
        EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), 0);
        EXPECT_TRUE(animation.isLastAnimationFrame());
    }
    // A single frame spans the whole sheet.
    EXPECT_EQ(animation.getCurrentAnimationFrame()->w, 40);
}

TEST_F(AnimationTest, ZeroDelayAdvancesOnceOnly) {
    Animation animation(sheet(128, 16), 0, 4, EXTRACT_HORIZONTAL);
    for (int call = 0; call < 20; ++call) {
        animation.animate();
        EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), 1) << "call " << call + 1;
    }
}

TEST_F(AnimationTest, FramesAreSideBySideViewsOfTheSheet) {
    BITMAP* strip = sheet(130, 12);
    Animation animation(strip, 10, 4, EXTRACT_HORIZONTAL);

    for (int i = 0; i < 4; ++i) {
        BITMAP* frame = animation.getFrame(i);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(is_sub_bitmap(frame));
        EXPECT_EQ(frame->w, 32) << i;
        EXPECT_EQ(frame->h, 12) << i;
        EXPECT_EQ(frame->x_ofs, 32 * i) << i;
        EXPECT_EQ(frame->y_ofs, 0) << i;
    }
    // Shared pixels: a dot on the sheet shows in the frame that covers it.
    const int red = makecol(255, 0, 0);
    putpixel(strip, 65, 3, red);
    EXPECT_EQ(getpixel(animation.getFrame(2), 1, 3), red);
}

TEST_F(AnimationTest, StepsForwardWrapAndBackwardStopsAtTheFirstFrame) {
    Animation animation(sheet(64, 8), 10, 4, EXTRACT_HORIZONTAL);

    animation.previousFrame();
    EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), 0);

    for (int expected : {1, 2, 3, 0}) {
        animation.nextFrame();
        EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), expected);
    }
    animation.setCurrentAnimationFrameNumber(2);
    animation.previousFrame();
    EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), 1);
}

TEST_F(AnimationTest, SettingTheFrameKeepsTheDelayCount) {
    Animation animation(sheet(64, 8), 10, 4, EXTRACT_HORIZONTAL);
    for (int call = 0; call < 5; ++call) {
        animation.animate();
    }

    animation.setCurrentAnimationFrameNumber(3);
    EXPECT_TRUE(animation.isLastAnimationFrame());

    // Five calls counted before the switch: the frame still changes after ten in all.
    for (int call = 0; call < 5; ++call) {
        animation.animate();
        EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), 3);
    }
    animation.animate();
    EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), 0);
}

// A picture that failed to load: nothing to draw, but the cycle still runs, so a dying
// sprite watching isLastAnimationFrame() still finishes.
TEST_F(AnimationTest, MissingSheetGivesNullFramesThatStillCycle) {
    Animation animation(nullptr, 1, 4, EXTRACT_HORIZONTAL);

    EXPECT_EQ(animation.getCurrentAnimationFrame(), nullptr);
    for (int call = 0; call < 4; ++call) {
        animation.animate();
    }
    EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), 3);
    EXPECT_TRUE(animation.isLastAnimationFrame());
    EXPECT_EQ(animation.getCurrentAnimationFrame(), nullptr);
}

// Counts below 1 cannot cut a sheet: nothing to draw, and a dying sprite watching the
// animation still finishes, as over a one-frame one.
TEST_F(AnimationTest, NoFramesDrawsNothingAndStandsOnItsLastFrame) {
    for (int count : {0, -3}) {
        Animation animation(sheet(64, 8), 1, count, EXTRACT_HORIZONTAL);
        EXPECT_EQ(animation.getFrameCount(), 0) << count;
        EXPECT_TRUE(animation.isLastAnimationFrame()) << count;
        for (int call = 0; call < 3; ++call) {
            animation.animate();
            animation.nextFrame();
            animation.setCurrentAnimationFrameNumber(2);
            EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), 0) << count;
            EXPECT_EQ(animation.getCurrentAnimationFrame(), nullptr) << count;
        }
        EXPECT_EQ(animation.getFrame(0), nullptr) << count;
    }
}

// A number handed over from an animation of another length is wrapped round the cycle, so
// the current frame is always one of the animation's own.
TEST_F(AnimationTest, FrameNumbersOutsideTheCycleWrapIntoIt) {
    const std::vector<std::pair<int, int>> asked = {{4, 0}, {5, 1}, {11, 3}, {-1, 3}, {-6, 2}};
    for (const auto& [frameNumber, expected] : asked) {
        Animation animation(sheet(64, 8), 10, 4, EXTRACT_HORIZONTAL);
        animation.setCurrentAnimationFrameNumber(frameNumber);
        EXPECT_EQ(animation.getCurrentAnimationFrameNumber(), expected) << frameNumber;
        EXPECT_EQ(animation.getCurrentAnimationFrame(), animation.getFrame(expected))
            << frameNumber;
        EXPECT_NE(animation.getCurrentAnimationFrame(), nullptr) << frameNumber;
    }
    Animation animation(sheet(64, 8), 10, 4, EXTRACT_HORIZONTAL);
    EXPECT_EQ(animation.getFrame(4), nullptr);
    EXPECT_EQ(animation.getFrame(-1), nullptr);
}

} // namespace
