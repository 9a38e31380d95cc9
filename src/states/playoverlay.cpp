/*
 * Paints boss bar, banners and pause picture into the frame the caller passes. Large lettering
 * comes from scaling the library's font into masked bitmaps, which the drawing methods fetch from
 * members and make when a member is empty. A pause depends on order: present() records that the
 * buffer holds a finished frame, keepShownFrame() then copies and dims that frame and notes the
 * key texts, and drawPaused() paints from those copies alone. The banners share one layout, so
 * their letters and score land on the same rows.
 */
#include "states/playoverlay.h"

#include "shell/gamemanager.h"
#include "shell/input.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int SHADOW_OFFSET = 2;

struct Shade {
    int r;
    int g;
    int b;
};

// Linear from `from` at step 0 to exactly `to` at step `steps` - 1, hence the divisor. Green from
// 240 to 130 over 32 rows gives 240 - 110 * 16 / 31 = 184 at row 16. A single row would divide by
// zero, so it takes `from`.
Shade blend(Shade from, Shade to, int step, int steps) {
    if (steps <= 1) {
        return from;
    }
    return {from.r + (to.r - from.r) * step / (steps - 1),
            from.g + (to.g - from.g) * step / (steps - 1),
            from.b + (to.b - from.b) * step / (steps - 1)};
}

// The library's font scaled up `scale` times, each letter row shaded from `top` to `bottom`
// over a black shadow, on the mask colour so that draw_sprite leaves the rest of the frame.
OwnedBitmap makeLargeText(const char* text, int scale, Shade top, Shade bottom) {
    const int width = text_length(font, text);
    const int height = text_height(font);
    const OwnedBitmap glyphs(create_bitmap(width, height));
    OwnedBitmap letters(create_bitmap(PlayOverlay::largeTextWidth(text, scale),
                                      PlayOverlay::largeTextHeight(scale)));
    // Callers get null when either bitmap cannot be made; drawCentred() then draws no letters and
    // the small text still appears.
    if (!glyphs || !letters) {
        return nullptr;
    }
    const int mask = bitmap_mask_color(glyphs.get());
    clear_to_color(glyphs.get(), mask);
    // Background -1 leaves the mask colour around the glyphs, which is how the loop below tells
    // letter from background.
    textout_ex(glyphs.get(), font, text, 0, 0, makecol(255, 255, 255), -1);
    clear_to_color(letters.get(), bitmap_mask_color(letters.get()));

    const int black = makecol(0, 0, 0);
    // The whole shadow goes first: a later glyph's shadow would otherwise cover the edge of a
    // letter already drawn.
    for (const bool shadow : {true, false}) {
        const int offset = shadow ? SHADOW_OFFSET : 0;
        for (int gy = 0; gy < height; ++gy) {
            for (int gx = 0; gx < width; ++gx) {
                if (getpixel(glyphs.get(), gx, gy) == mask) {
                    continue;
                }
                for (int row = 0; row < scale; ++row) {
                    const int y = gy * scale + row;
                    // The shade follows the scaled row, not the font's row: at scale 4, gy 2 and
                    // row 1 give y 9 of 32, so the gradient also runs inside each enlarged pixel.
                    const Shade s = blend(top, bottom, y, height * scale);
                    // hline paints both end columns, so a run of `scale` pixels ends at its start
                    // plus `scale` - 1.
                    hline(letters.get(), gx * scale + offset, y + offset,
                          gx * scale + offset + scale - 1, shadow ? black : makecol(s.r, s.g, s.b));
                }
            }
        }
    }
    return letters;
}

void drawCentred(BITMAP* frame, BITMAP* letters, int top) {
    if (letters) {
        draw_sprite(frame, letters, (frame->w - letters->w) / 2, top);
    }
}

} // namespace

OwnedBitmap PlayOverlay::largeLetters(const char* text, int scale, int topRgb, int bottomRgb) {
    // Unpacks 0xRRGGBB whatever the screen's pixel format: 0xFFF082 becomes 255, 240, 130.
    auto shade = [](int rgb) { return Shade{rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff}; };
    return makeLargeText(text, scale, shade(topRgb), shade(bottomRgb));
}

int PlayOverlay::largeTextWidth(const char* text, int scale) {
    // The shadow is shifted right and down by SHADOW_OFFSET, so each dimension grows by it once,
    // whatever the scale.
    return text_length(font, text) * scale + SHADOW_OFFSET;
}

int PlayOverlay::largeTextHeight(int scale) {
    return text_height(font) * scale + SHADOW_OFFSET;
}

int PlayOverlay::bossBarLength(int life, int fullLife) {
    if (fullLife <= 0) {
        return 0;
    }
    // Clamping first keeps overkill damage or excess life inside the track. 250 of 1000 gives 100
    // pixels; 2 of 1000 gives 800 / 1000 = 0, so a boss barely alive shows an empty track.
    return std::clamp(life, 0, fullLife) * BOSS_BAR_WIDTH / fullLife;
}

void PlayOverlay::drawBossBar(BITMAP* frame, int life, int fullLife) {
    textout_ex(frame, font, BOSS_NAME, BOSS_LABEL_X, FIELD_TOP, makecol(255, 120, 90), -1);
    rectfill(frame, BOSS_BAR_LEFT, BOSS_BAR_TOP, BOSS_BAR_LEFT + BOSS_BAR_WIDTH - 1,
             BOSS_BAR_BOTTOM, makecol(60, 16, 16));
    const int length = bossBarLength(life, fullLife);
    // rectfill includes both corners, so a length of 0 would put the right edge left of the bar's
    // start.
    if (length > 0) {
        rectfill(frame, BOSS_BAR_LEFT, BOSS_BAR_TOP, BOSS_BAR_LEFT + length - 1, BOSS_BAR_BOTTOM,
                 makecol(230, 48, 40));
    }
}

void PlayOverlay::drawStageClear(BITMAP* frame, const StageClearBanner& banner) {
    const bool last = banner.nextStage <= 0;
    // A reference to the member, so the lettering made below is kept for later frames. If making
    // it failed, the member stays empty and the next call tries again.
    OwnedBitmap& letters = last ? allClearLetters : stageClearLetters;
    if (!letters) {
        letters = makeLargeText(last ? ALL_CLEAR_TEXT : STAGE_CLEAR_TEXT, STAGE_CLEAR_SCALE,
                                {255, 240, 130}, {255, 130, 20});
    }
    drawBanner(frame, letters.get(), banner.score);
    const int white = makecol(255, 255, 255);
    const int black = makecol(0, 0, 0);
    textprintf_centre_ex(frame, font, frame->w / 2, BONUS_ROW, white, black,
                         "Life bonus: %d (%d life left)", banner.lifeBonus, banner.lifeLeft);
    if (last) {
        textprintf_centre_ex(frame, font, frame->w / 2, NEXT_ROW, white, black, "%s", LEAVE_HINT);
    } else {
        textprintf_centre_ex(frame, font, frame->w / 2, NEXT_ROW, white, black,
                             "Stage %d is coming", banner.nextStage);
    }
}

void PlayOverlay::drawGameOver(BITMAP* frame, int score) {
    if (!gameOverLetters) {
        gameOverLetters =
            makeLargeText(GAME_OVER_TEXT, STAGE_CLEAR_SCALE, {255, 150, 120}, {210, 30, 30});
    }
    drawBanner(frame, gameOverLetters.get(), score);
}

void PlayOverlay::drawBanner(BITMAP* frame, BITMAP* letters, int score) {
    // With the library's 8-row font the letters are 8 * 4 + 2 = 34 rows high, so they start at 252
    // - 34 - 8 = 210, clear of the place line above.
    drawCentred(frame, letters, FIELD_CENTRE_Y - largeTextHeight(STAGE_CLEAR_SCALE) - 8);
    textprintf_centre_ex(frame, font, frame->w / 2, SCORE_ROW, makecol(255, 255, 255),
                         makecol(0, 0, 0), "Final score: %d", score);
}

std::string PlayOverlay::placeText(int place) {
    if (place <= 0) {
        return "";
    }
    if (place == 1) {
        return "New best!";
    }
    // 11, 12 and 13 take "th" in every hundred, so the last two digits decide before the last one
    // does: 21 gives "21st", but 111 gives "111th".
    const int lastTwo = place % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        suffix = place % 10 == 1 ? "st" : place % 10 == 2 ? "nd" : place % 10 == 3 ? "rd" : "th";
    }
    return std::to_string(place) + suffix + " best";
}

void PlayOverlay::drawPlace(BITMAP* frame, int place) {
    const std::string text = placeText(place);
    if (!text.empty()) {
        textprintf_centre_ex(frame, font, frame->w / 2, PLACE_Y, makecol(255, 214, 120),
                             makecol(0, 0, 0), "%s", text.c_str());
    }
}

void PlayOverlay::present() {
    GameManager::presentWithoutClearing();
    // Stays true for the overlay's lifetime; keepShownFrame() relies on it to know that the buffer
    // holds a picture.
    framePresented = true;
}

// One copy per pause, not one per frame: until a pause begins, the frame stays where it
// was drawn.
void PlayOverlay::keepShownFrame(BITMAP* frame) {
    // Asked of the X server once per pause, not in every paused tick.
    shownHelp = pausedHelp();
    // Both texts are taken before the early returns, since drawPaused() prints them even when no
    // frame could be kept.
    shownKeys = pausedKeys();
    if (!framePresented || !frame) {
        return; // paused before the first frame of play: the field is black anyway
    }
    if (fitBitmap(keptFrame, bitmap_color_depth(frame), frame->w, frame->h) == BitmapFit::NONE) {
        return;
    }
    blit(frame, keptFrame.get(), 0, 0, 0, 0, frame->w, frame->h);
    dimKeptFrame();
}

void PlayOverlay::dimKeptFrame() {
    BITMAP* kept = keptFrame.get();
    // A frame shorter than the field must not be written past its last row.
    const int bottom = std::min(FIELD_BOTTOM, kept->h - 1);
    // The test confirms green in the six middle bits. Red and blue may be swapped, since both have
    // five bits and are halved alike.
    if (bitmap_color_depth(kept) == 16 && makecol16(0, 255, 0) == 0x07E0) {
        // Halving each channel of a 5-6-5 pixel is a shift with the bits that would cross
        // into the next channel masked off.
        for (int y = FIELD_TOP; y <= bottom; ++y) {
            auto* row = reinterpret_cast<uint16_t*>(kept->line[y]);
            for (int x = 0; x < kept->w; ++x) {
                // White 0xFFFF shifts to 0x7FFF, and the mask leaves 0x7BEF: 15, 31 and 15, half
                // of 31, 63 and 31 rounded down.
                row[x] = static_cast<uint16_t>((row[x] >> 1) & 0x7BEF);
            }
        }
        return;
    }
    // Any other pixel format goes through the library's colour functions, slower but run once per
    // pause.
    for (int y = FIELD_TOP; y <= bottom; ++y) {
        for (int x = 0; x < kept->w; ++x) {
            const int c = getpixel(kept, x, y);
            putpixel(kept, x, y, makecol(getr(c) / 2, getg(c) / 2, getb(c) / 2));
        }
    }
}

void PlayOverlay::drawPaused(BITMAP* frame) {
    if (keptFrame) {
        // Copied afresh on each call, which also wipes the text of the previous paused frame
        // before it is written again.
        blit(keptFrame.get(), frame, 0, 0, 0, 0, keptFrame->w, keptFrame->h);
    } else {
        clear_bitmap(frame);
    }
    if (!pausedLetters) {
        pausedLetters = makeLargeText(PAUSED_TEXT, PAUSED_SCALE, {255, 255, 255}, {255, 255, 255});
    }
    drawCentred(frame, pausedLetters.get(), FIELD_CENTRE_Y - largeTextHeight(PAUSED_SCALE) - 6);
    textprintf_centre_ex(frame, font, frame->w / 2, FIELD_CENTRE_Y + 6, makecol(255, 255, 255),
                         makecol(0, 0, 0), "%s", shownHelp.c_str());
    textprintf_centre_ex(frame, font, frame->w / 2, FIELD_CENTRE_Y + 20, makecol(255, 255, 255),
                         makecol(0, 0, 0), "%s", shownKeys.c_str());
}

std::string PlayOverlay::pausedHelp() {
    return Input::printedPauseKey() + " to resume, Escape to leave";
}

std::string PlayOverlay::pausedKeys() {
    return Input::printedFlightKeys();
}
