/*
 * Paints the status band across the top of the frame and a separate line with the owed ticks.
 * draw() keeps both as ready-made bitmaps and copies them each frame, repainting one only when it
 * is new or its contents have changed. Where no bitmap can be had, the same content is painted
 * straight into the frame. The remembered values and text must therefore always match what the
 * bitmaps show.
 */
#include "states/hudband.h"

#include <cstdio>

namespace {

// Computed at each use because makecol packs the colour for the colour depth set at that moment.
int white() {
    return makecol(255, 255, 255);
}

int black() {
    return makecol(0, 0, 0);
}

// Used to measure the label for the pips; paintBand() prints the same wording through its own
// format, so the two must change together.
std::string weaponText(const std::string& weapon) {
    return "Current Weapon: " + weapon;
}

std::string owedTicksText(int owedTicks) {
    char text[32];
    std::snprintf(text, sizeof text, "num=%d", owedTicks);
    return text;
}

} // namespace

void HudBand::drawLifeBar(BITMAP* bitmap, int left, int top, int length, int bottom) {
    // A negative length would put the right edge left of the start, and rectfill would paint over
    // the label. Both edges are included, so length 0 still shows one column.
    if (length < 0) {
        length = 0;
    }
    rectfill(bitmap, left, top, left + length, bottom, LIFE_BAR_COLOUR);
}

int HudBand::gunPipLeft(int width, const std::string& weapon, int i) {
    // The library centres text with its left edge half its length left of the middle.
    const int length = text_length(font, weaponText(weapon).c_str());
    // Halving first and adding the full length keeps odd lengths exact: width 640 and length 201
    // give 320 - 100 + 201 = 421, before the gap and step.
    return width / 2 - length / 2 + length + GUN_PIP_GAP + i * GUN_PIP_STEP;
}

void HudBand::paintBand(BITMAP* target, int width, const HudValues& values) {
    rectfill(target, 0, 0, width, BOTTOM, 0);
    textout_ex(target, font, "Life: ", 10, 10, makecol(0, 0, 255), -1);
    drawLifeBar(target, 50, 0, values.life, 20);
    textprintf_centre_ex(target, font, width / 2, TEXT_ROW, white(), black(), "Current Weapon: %s",
                         values.weapon.c_str());
    // Amber like the power-up's arrow, so a pip reads as what a power-up gave.
    const int filled = makecol(255, 190, 40);
    const int empty = makecol(110, 80, 30);
    // Level 0 shows no pips at all; level 2 fills the first two and outlines the rest, and a level
    // above GUN_PIPS fills them all.
    for (int i = 0; values.gunLevel > 0 && i < GUN_PIPS; ++i) {
        const int left = gunPipLeft(width, values.weapon, i);
        const int right = left + GUN_PIP_WIDTH - 1;
        const int bottom = TEXT_ROW + GUN_PIP_HEIGHT - 1;
        if (i < values.gunLevel) {
            rectfill(target, left, TEXT_ROW, right, bottom, filled);
        } else {
            rect(target, left, TEXT_ROW, right, bottom, empty);
        }
    }
    textprintf_centre_ex(target, font, width - width / 8, 10, white(), black(), "Score: %d",
                         values.score);
}

void HudBand::paintOwedTicks(BITMAP* frame, int width, int owedTicks) {
    textout_centre_ex(frame, font, owedTicksText(owedTicks).c_str(), width / 2, OWED_TICKS_ROW,
                      white(), black());
}

void HudBand::draw(BITMAP* frame, int width, const HudValues& values, int owedTicks) {
    // A frame clipped to nothing (a replay checked without drawing) takes no pixel.
    if (frame->clip && (frame->cr <= frame->cl || frame->cb <= frame->ct)) {
        return;
    }
    const int depth = bitmap_color_depth(frame);
    // BOTTOM is the last row painted, hence a height of BOTTOM + 1.
    const BitmapFit bandFit = fitBitmap(band, depth, width, BOTTOM + 1);
    if (bandFit == BitmapFit::NONE) {
        paintBand(frame, width, values);
    } else {
        // A new bitmap holds no band yet, so it is painted even if the values are unchanged.
        if (bandFit == BitmapFit::NEW || !(bandValues == values)) {
            paintBand(band.get(), width, values);
            bandValues = values;
        }
        blit(band.get(), frame, 0, 0, 0, 0, band->w, band->h);
    }

    // Centred as the library centres text: its left edge half its length left of the middle.
    const std::string text = owedTicksText(owedTicks);
    const int length = text_length(font, text.c_str());
    const BitmapFit lineFit = fitBitmap(line, depth, length, text_height(font));
    if (lineFit == BitmapFit::NONE) {
        paintOwedTicks(frame, width, owedTicks);
        return;
    }
    if (lineFit == BitmapFit::NEW || text != lineText) {
        // The black text background covers the old digits, so the line needs no clearing first.
        textout_ex(line.get(), font, text.c_str(), 0, 0, white(), black());
        lineText = text;
    }
    blit(line.get(), frame, 0, 0, width / 2 - length / 2, OWED_TICKS_ROW, line->w, line->h);
}
