#pragma once

#include <allegro.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "resources/bitmapmanager.h"
#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "sprites/sprite.h"
#include "weapons/projectilefactory.h"
#include "world/action.h"

// Stand-in pictures for the sprite tests. Every sheet holds four frames side by side, each a
// flat colour that names its key and frame, so one pixel of the back buffer tells which
// animation frame a sprite drew there.
namespace sheets {

inline constexpr int FRAME_WIDTH = 8;
inline constexpr int FRAME_HEIGHT = 6;
inline constexpr int FRAMES = 4;

inline constexpr BitmapKeys ALL_SPRITE_KEYS[] = {BMP_SHIP,
                                                 BMP_HOSTILE_VULCAN,
                                                 BMP_VULCAN,
                                                 BMP_BEAM,
                                                 BMP_ASTEROID_FLYING,
                                                 BMP_ASTEROID_HIT,
                                                 BMP_ASTEROID_DESTROYED,
                                                 BMP_BULLET_HEAD_FLYING,
                                                 BMP_BULLET_HEAD_HIT,
                                                 BMP_EXPLOSION,
                                                 BMP_SWIRL_FLYING,
                                                 BMP_SWIRL_HIT,
                                                 BMP_BOSS1_NORMAL,
                                                 BMP_BOSS1_HIT,
                                                 BMP_BOSS1_DYING,
                                                 BMP_POWER_UP,
                                                 BMP_SPACE_JUNKS};

inline int colour(BitmapKeys key, int frame) {
    return makecol(static_cast<int>(key) * 12, 40 + frame * 50, 90);
}

inline BITMAP* makeSheet(BitmapKeys key) {
    BITMAP* sheet = create_bitmap(FRAME_WIDTH * FRAMES, FRAME_HEIGHT);
    for (int frame = 0; frame < FRAMES; ++frame) {
        rectfill(sheet, frame * FRAME_WIDTH, 0, (frame + 1) * FRAME_WIDTH - 1, FRAME_HEIGHT - 1,
                 colour(key, frame));
    }
    return sheet;
}

inline void registerAll() {
    for (BitmapKeys key : ALL_SPRITE_KEYS) {
        BitmapManager::addBitmap(key, makeSheet(key));
    }
}

// What a sprite drew at a point: the sheet and frame, or key 0 when nothing was drawn.
struct Shown {
    int key;
    int frame;
    bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{sheet " << shown.key << ", frame " << shown.frame << "}";
}

inline const Shown NOTHING{0, -1};

inline Shown shownAt(int x, int y) {
    const int pixel = getpixel(GameManager::buffer, x, y);
    for (BitmapKeys key : ALL_SPRITE_KEYS) {
        for (int frame = 0; frame < FRAMES; ++frame) {
            if (colour(key, frame) == pixel) {
                return {key, frame};
            }
        }
    }
    return NOTHING;
}

} // namespace sheets

// A bare box to collide with, aim at or carry nothing.
class Box : public Sprite {
  public:
    Box(int left, int top, int w, int h) {
        x = left;
        y = top;
        width = w;
        height = h;
    }
    void update() override {}
    void move(int left, int top) override {
        x = left;
        y = top;
    }
    void draw() override {}
};

// Counts its runs and its deletion, and can look at its owner when it runs.
class CountingAction : public Action {
  public:
    CountingAction(int* runCount, bool* deletedFlag) : runs(runCount), deleted(deletedFlag) {}
    ~CountingAction() override {
        if (deleted) {
            *deleted = true;
        }
    }
    void performAction() override {
        ++*runs;
        if (onRun) {
            onRun();
        }
    }
    std::function<void()> onRun;

  private:
    int* runs;
    bool* deleted;
};

// Registered stand-in sheets, a black back buffer and a fresh sound record for each test;
// everything the test left in the registries and the projectile pool is released after it.
class SpriteFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        sheets::registerAll();
        clear_bitmap(GameManager::buffer);
        Audio::resetRecord();
    }
    void TearDown() override {
        ProjectileFactory::clearPool();
        BitmapManager::removeAll();
        SoundManager::removeAllSample();
        SoundManager::removeAllMIDI();
        clear_bitmap(GameManager::buffer);
        Audio::resetRecord();
    }
};
