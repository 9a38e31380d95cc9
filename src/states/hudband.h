#pragma once

#include <allegro.h>
#include <string>

#include "resources/ownedbitmap.h"

// What the heads-up band shows.
struct HudValues {
    int life = 0;
    std::string weapon;
    int score = 0;
    // The gun's level, shown as pips right of the weapon's name; 0 shows none.
    int gunLevel = 0;
    bool operator==(const HudValues&) const = default;
};

// The heads-up display: the band over rows 0 to BOTTOM (life, life bar, weapon, score) and
// the line of owed ticks in the field. The library's text goes a glyph at a time, about a
// tenth of a tick for these few words, and what they say changes a few times a minute. So
// draw() paints the band and the line into bitmaps of their own when what they show
// changes, and copies them into every frame. The copies give the frame the pixels painting
// it would: the band is filled before anything is written on it, the line's letters have an
// opaque background, and both are painted with the same calls at the same places.
class HudBand {
  public:
    static constexpr int BOTTOM = 25;
    static constexpr int LIFE_BAR_COLOUR = 255; // handed to the library as it is: a blue in 16-bit
    static constexpr int OWED_TICKS_ROW = 176;
    // The gun's level: GUN_PIPS slots right of the centred weapon text, GUN_PIP_GAP pixels
    // after its end, each GUN_PIP_WIDTH x GUN_PIP_HEIGHT from the text's top row, filled up
    // to the level and outlined beyond it.
    static constexpr int GUN_PIPS = 3;
    static constexpr int GUN_PIP_GAP = 8;
    static constexpr int GUN_PIP_WIDTH = 5;
    static constexpr int GUN_PIP_HEIGHT = 8;
    static constexpr int GUN_PIP_STEP = 8;
    static constexpr int TEXT_ROW = 10;

    HudBand() = default;
    HudBand(const HudBand&) = delete;
    HudBand& operator=(const HudBand&) = delete;

    // Fills (left, top)-(left + length, bottom) with LIFE_BAR_COLOUR; a negative length
    // draws the first column only.
    static void drawLifeBar(BITMAP* bitmap, int left, int top, int length, int bottom);
    // Left edge of pip `i` (from 0) on a band `width` pixels wide naming `weapon`.
    static int gunPipLeft(int width, const std::string& weapon, int i);
    // The band, painted straight into a bitmap at least the band's size, `width` pixels wide.
    static void paintBand(BITMAP* target, int width, const HudValues& values);
    // The line of owed ticks, centred on `width` / 2, painted straight into the frame.
    static void paintOwedTicks(BITMAP* frame, int width, int owedTicks);

    // The band and the line of `owedTicks` (ticks still owed after this one) in `frame`,
    // `width` pixels wide, from the kept bitmaps; where a bitmap cannot be made, that part
    // is painted straight into the frame.
    void draw(BITMAP* frame, int width, const HudValues& values, int owedTicks);

  private:
    OwnedBitmap band;
    HudValues bandValues;
    OwnedBitmap line;
    std::string lineText;
};
