#include <allegro.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "states/hudband.h"

namespace {

// A frame full of a colour the display never paints, so that a pixel the kept band or line
// leaves unpainted shows.
BITMAP* noisyFrame(int depth, int width) {
    BITMAP* frame = create_bitmap_ex(depth, width, 480);
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            putpixel(frame, x, y, makecol((x * 7) & 255, (y * 13) & 255, 200));
        }
    }
    return frame;
}

// Each step draws the display into a frame the kept way and into another painted straight;
// the two frames must match pixel for pixel after every step, whatever changed since the
// last one, with one band kept across all the steps.
TEST(HudBand, KeptBandAndLineShowWhatPaintingShows) {
    struct Step {
        const char* what;
        int depth;
        int width;
        int life;
        const char* weapon;
        int score;
        int owedTicks;
    };
    const Step steps[] = {
        {"first frame", 16, 640, 150, "Vulcan Gun", 0, 0},
        {"nothing changed", 16, 640, 150, "Vulcan Gun", 0, 0},
        {"life lost", 16, 640, 140, "Vulcan Gun", 0, 0},
        {"score", 16, 640, 140, "Vulcan Gun", 10, 0},
        {"longer score", 16, 640, 140, "Vulcan Gun", 123450, 0},
        {"weapon", 16, 640, 140, "Viper Beam", 123450, 0},
        {"ticks owed", 16, 640, 140, "Viper Beam", 123450, 3},
        {"more ticks owed, a longer line", 16, 640, 140, "Viper Beam", 123450, 12345},
        {"back to none, a shorter line", 16, 640, 140, "Viper Beam", 123450, 0},
        {"no life", 16, 640, 0, "Viper Beam", 123450, 0},
        {"life below zero", 16, 640, -30, "Viper Beam", 123450, 0},
        {"wider screen", 16, 800, -30, "Viper Beam", 123450, 0},
        {"narrower screen", 16, 320, 150, "Vulcan Gun", 5, 2},
        {"empty weapon name", 16, 320, 150, "", 5, 2},
        {"another colour depth, nothing else changed", 32, 320, 150, "", 5, 2},
    };
    HudBand hud;
    for (const Step& step : steps) {
        BITMAP* kept = noisyFrame(step.depth, step.width);
        BITMAP* painted = noisyFrame(step.depth, step.width);
        const HudValues values{step.life, step.weapon, step.score};
        hud.draw(kept, step.width, values, step.owedTicks);
        HudBand::paintBand(painted, step.width, values);
        HudBand::paintOwedTicks(painted, step.width, step.owedTicks);
        const auto rowBytes =
            static_cast<size_t>(step.width) * ((bitmap_color_depth(kept) + 7) / 8);
        for (int y = 0; y < kept->h; ++y) {
            ASSERT_EQ(std::memcmp(kept->line[y], painted->line[y], rowBytes), 0)
                << step.what << ", row " << y;
        }
        destroy_bitmap(kept);
        destroy_bitmap(painted);
    }
}

} // namespace
