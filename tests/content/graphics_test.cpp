// The pictures in the game folder: sizes the game derives its boxes from, transparency that
// survives the game's 16-bit conversion, and the looks the game relies on.
#include <allegro.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/content_files.h"

namespace {

using content::Bmp;
using content::Rgb;

Bmp loadSheet(const std::string& file) {
    return content::parseBmp(content::readFile("graphics/" + file));
}

struct SheetCase {
    const char* file;
    int frames;
    int frameWidth; // 0 where the game takes whatever size the sheet has
    int frameHeight;
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.file;
}

const SheetCase kSheets[] = {
    {"kv.bmp", 4, 50, 40},
    {"vulcan.bmp", 4, 0, 0},
    {"hostile_vulcan.bmp", 4, 10, 10}, // the player's frame: the box is measured on that
    {"beam.bmp", 1, 0, 0},
    {"asteroid_flying.bmp", 4, 0, 0},
    {"asteroid_hit.bmp", 4, 0, 0},
    {"asteroid_destroyed.bmp", 4, 0, 0},
    {"bullet_head_flying.bmp", 4, 0, 0},
    {"bullet_head_hit.bmp", 4, 0, 0},
    {"explosion.bmp", 4, 0, 0},
    {"swirl_flying.bmp", 4, 0, 0},
    {"swirl_hit.bmp", 4, 0, 0},
    {"boss1_normal.bmp", 4, 0, 0},
    {"boss1_hit.bmp", 4, 0, 0},
    {"boss1_dying.bmp", 4, 0, 0},
    {"power_up.bmp", 4, 32, 32},
    {"spacejunks.bmp", 1, 0, 0},
};

class SpriteSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SpriteSheet, IsAnUncompressedBmpThatSplitsIntoEqualFrames) {
    const SheetCase& c = GetParam();
    const Bmp bmp = loadSheet(c.file);
    ASSERT_EQ(bmp.error, "");
    EXPECT_EQ(bmp.width % c.frames, 0) << "the last columns would belong to no frame";
    if (c.frameWidth != 0) {
        EXPECT_EQ(bmp.width / c.frames, c.frameWidth);
        EXPECT_EQ(bmp.height, c.frameHeight);
    }
}

// Each frame shows something and leaves its surroundings transparent.
TEST_P(SpriteSheet, EveryFrameHasAShapeOnTransparency) {
    const SheetCase& c = GetParam();
    const Bmp bmp = loadSheet(c.file);
    ASSERT_EQ(bmp.error, "");
    const int fw = bmp.width / c.frames;
    for (int f = 0; f < c.frames; ++f) {
        int visible = 0;
        int mask = 0;
        for (int y = 0; y < bmp.height; ++y) {
            for (int x = f * fw; x < (f + 1) * fw; ++x) {
                (bmp.at(x, y).isMask() ? mask : visible) += 1;
            }
        }
        const int area = fw * bmp.height;
        EXPECT_GT(visible, area / 10) << "frame " << f << " is nearly empty";
        EXPECT_GT(mask, 0) << "frame " << f << " has no transparent pixels";
    }
}

// The game loads every sheet at 16 bits per pixel; a colour close to magenta would turn
// transparent there, so the transparent pixels after loading must be exactly the file's.
TEST_P(SpriteSheet, KeepsItsTransparencyWhenTheGameLoadsIt) {
    const SheetCase& c = GetParam();
    const Bmp bmp = loadSheet(c.file);
    ASSERT_EQ(bmp.error, "");
    const std::string path = std::string("graphics/") + c.file;
    BITMAP* loaded = load_bitmap(path.c_str(), nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(bitmap_color_depth(loaded), 16);
    ASSERT_EQ(loaded->w, bmp.width);
    ASSERT_EQ(loaded->h, bmp.height);
    int mismatches = 0;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            const bool transparent = getpixel(loaded, x, y) == bitmap_mask_color(loaded);
            mismatches += transparent != bmp.at(x, y).isMask();
        }
    }
    destroy_bitmap(loaded);
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(GameSheets, SpriteSheet, ::testing::ValuesIn(kSheets));

// Four-frame animations move: each frame differs clearly from the one before it.
class AnimatedSheet : public ::testing::TestWithParam<SheetCase> {};

std::vector<SheetCase> animatedSheets() {
    std::vector<SheetCase> out;
    for (const SheetCase& c : kSheets) {
        if (c.frames > 1) {
            out.push_back(c);
        }
    }
    return out;
}

TEST_P(AnimatedSheet, ConsecutiveFramesDiffer) {
    const SheetCase& c = GetParam();
    const Bmp bmp = loadSheet(c.file);
    ASSERT_EQ(bmp.error, "");
    const int fw = bmp.width / c.frames;
    for (int f = 0; f < c.frames; ++f) {
        const int g = (f + 1) % c.frames;
        int changed = 0;
        for (int y = 0; y < bmp.height; ++y) {
            for (int x = 0; x < fw; ++x) {
                const Rgb& a = bmp.at(f * fw + x, y);
                const Rgb& b = bmp.at(g * fw + x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) {
                    ++changed;
                }
            }
        }
        EXPECT_GT(changed, fw * bmp.height / 50) << "frames " << f << " and " << g;
    }
}

INSTANTIATE_TEST_SUITE_P(GameSheets, AnimatedSheet, ::testing::ValuesIn(animatedSheets()));

// A sprite switches between these sheets keeping its frame number, so they share the frame
// size; the hit sheets are flashes of the flying ones and keep their outline.
struct Family {
    std::vector<const char*> files;
    bool sameOutline; // all but the first: flashes of the first
};

const Family kFamilies[] = {
    {{"asteroid_flying.bmp", "asteroid_hit.bmp"}, true},
    {{"asteroid_flying.bmp", "asteroid_destroyed.bmp"}, false},
    {{"bullet_head_flying.bmp", "bullet_head_hit.bmp"}, true},
    {{"swirl_flying.bmp", "swirl_hit.bmp"}, true},
    {{"boss1_normal.bmp", "boss1_hit.bmp"}, true},
    {{"boss1_normal.bmp", "boss1_dying.bmp"}, false},
};

TEST(SpriteFamilies, ShareFrameSizesAndHitFlashesKeepTheOutline) {
    for (const Family& family : kFamilies) {
        const Bmp first = loadSheet(family.files[0]);
        ASSERT_EQ(first.error, "") << family.files[0];
        for (size_t i = 1; i < family.files.size(); ++i) {
            const Bmp other = loadSheet(family.files[i]);
            ASSERT_EQ(other.error, "") << family.files[i];
            EXPECT_EQ(other.width, first.width) << family.files[i];
            EXPECT_EQ(other.height, first.height) << family.files[i];
            if (family.sameOutline && other.width == first.width && other.height == first.height) {
                int differ = 0;
                for (size_t p = 0; p < first.pixels.size(); ++p) {
                    differ += first.pixels[p].isMask() != other.pixels[p].isMask();
                }
                EXPECT_EQ(differ, 0) << family.files[i] << " changes the outline";
            }
        }
    }
}

int visibleIn(const Bmp& bmp, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += !bmp.at(x, y).isMask();
        }
    }
    return n;
}

// The boss is hit in the 50x50 square at the top-left of its frame: the body must fill it.
TEST(BossSheet, BodyFillsTheCollisionBox) {
    const Bmp bmp = loadSheet("boss1_normal.bmp");
    ASSERT_EQ(bmp.error, "");
    const int fw = bmp.width / 4;
    ASSERT_GE(fw, 50);
    ASSERT_GE(bmp.height, 50);
    for (int f = 0; f < 4; ++f) {
        EXPECT_GT(visibleIn(bmp, f * fw, 0, f * fw + 50, 50), 50 * 50 * 6 / 10) << "frame " << f;
    }
}

// The average colour of a sheet's opaque pixels.
Rgb meanColour(const Bmp& bmp) {
    long r = 0, g = 0, b = 0, n = 0;
    for (const Rgb& p : bmp.pixels) {
        if (!p.isMask()) {
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    }
    return n ? Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)}
             : Rgb{};
}

// An enemy's vulcan shot cannot be taken for the player's: the same frames (its box is the
// player's shot's), but violet where the player's is amber, and another outline.
TEST(HostileShotSheet, HasThePlayersFramesInAnotherColourAndOutline) {
    const Bmp player = loadSheet("vulcan.bmp");
    const Bmp hostile = loadSheet("hostile_vulcan.bmp");
    ASSERT_EQ(player.error, "");
    ASSERT_EQ(hostile.error, "");
    EXPECT_EQ(hostile.width, player.width);
    EXPECT_EQ(hostile.height, player.height);
    const Rgb amber = meanColour(player);
    const Rgb violet = meanColour(hostile);
    EXPECT_GT(amber.r, amber.b + 100);
    EXPECT_GT(violet.b, violet.g + 60);
    EXPECT_GT(violet.b, amber.b + 100);
    int outlineDiffers = 0;
    int opaque = 0;
    for (size_t i = 0; i < player.pixels.size() && i < hostile.pixels.size(); ++i) {
        outlineDiffers += player.pixels[i].isMask() != hostile.pixels[i].isMask() ? 1 : 0;
        opaque += player.pixels[i].isMask() ? 0 : 1;
    }
    EXPECT_GT(outlineDiffers, opaque / 3) << "the outlines are too alike";
}

// The power-up is marked with an amber fan, the colour of the gun's pips, not a white letter.
TEST(PowerUpSheet, EveryFrameIsMarkedInAmber) {
    const Bmp bmp = loadSheet("power_up.bmp");
    ASSERT_EQ(bmp.error, "");
    const int frame = bmp.width / 4;
    for (int f = 0; f < 4; ++f) {
        int amber = 0;
        int white = 0;
        for (int y = 0; y < bmp.height; ++y) {
            for (int x = f * frame + frame / 4; x < f * frame + frame * 3 / 4; ++x) {
                const Rgb& p = bmp.at(x, y);
                amber += p.r > 200 && p.g > 140 && p.b < 120 ? 1 : 0;
                white += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
            }
        }
        EXPECT_GT(amber, 20) << "frame " << f;
        EXPECT_LT(white, amber) << "frame " << f;
    }
}

// The beam's box is the left quarter of the picture: its bright head belongs there.
TEST(BeamSheet, BrightHeadLiesInTheLeftQuarter) {
    const Bmp bmp = loadSheet("beam.bmp");
    ASSERT_EQ(bmp.error, "");
    const int quarter = bmp.width / 4;
    double head = 0;
    double tail = 0;
    int headN = 0;
    int tailN = 0;
    int brightestX = 0;
    int brightest = -1;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            const Rgb& p = bmp.at(x, y);
            if (p.isMask()) {
                continue;
            }
            (x < quarter ? head : tail) += p.brightness();
            (x < quarter ? headN : tailN) += 1;
            if (p.brightness() > brightest) {
                brightest = p.brightness();
                brightestX = x;
            }
        }
    }
    ASSERT_GT(headN, 0);
    ASSERT_GT(tailN, 0);
    EXPECT_LT(brightestX, quarter);
    EXPECT_GT(head / headN, 1.3 * (tail / tailN));
}

// Props are cut at x 0-37 (J) and 38-72 (j), 35 high: each slice holds its piece, and no
// piece runs into the cut between them.
TEST(SpaceJunkSheet, HoldsTwoPiecesApartAtTheCut) {
    const Bmp bmp = loadSheet("spacejunks.bmp");
    ASSERT_EQ(bmp.error, "");
    ASSERT_GE(bmp.width, 73);
    ASSERT_GE(bmp.height, 35);
    EXPECT_GT(visibleIn(bmp, 0, 0, 38, 35), 38 * 35 / 4);
    EXPECT_GT(visibleIn(bmp, 38, 0, 73, 35), 35 * 35 / 4);
    EXPECT_EQ(visibleIn(bmp, 37, 0, 39, 35), 0);
}

double meanBrightness(const Bmp& bmp, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += bmp.at(x, y).brightness();
        }
    }
    return sum / ((x1 - x0) * (y1 - y0));
}

int maskPixels(const Bmp& bmp) {
    int n = 0;
    for (const Rgb& p : bmp.pixels) {
        n += p.isMask();
    }
    return n;
}

// The menu writes the selected item in white, centred on (320, 240): that area stays dark,
// and the logo stands apart from it, in the top part of the picture.
TEST(TitlePicture, LeavesTheMenuLineDarkAndShowsTheLogoAboveIt) {
    const Bmp bmp = loadSheet("title.bmp");
    ASSERT_EQ(bmp.error, "");
    ASSERT_EQ(bmp.width, 640);
    ASSERT_EQ(bmp.height, 480);
    EXPECT_EQ(maskPixels(bmp), 0) << "the title is drawn masked: these would show black";
    EXPECT_LT(meanBrightness(bmp, 270, 232, 370, 249), 25.0);
    int bright = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            bright += bmp.at(x, y).brightness() > 200;
        }
    }
    EXPECT_GT(bright, 2000) << "no logo in the top part";
}

// The stages' backgrounds, each tinted its own way: the channel that leads its mean colour.
struct BackdropCase {
    const char* file;
    char tint; // 'r', 'g' or 'b'
};

void PrintTo(const BackdropCase& c, std::ostream* os) {
    *os << c.file;
}

const BackdropCase kBackdrops[] = {{"bg.bmp", 'b'}, {"bg_02.bmp", 'r'}, {"bg_03.bmp", 'g'}};

class BackgroundTile : public ::testing::TestWithParam<BackdropCase> {
  protected:
    Bmp bmp = loadSheet(GetParam().file);
};

// A background is drawn masked into a buffer that is never cleared, so it has no transparent
// pixels; and it repeats side by side without a visible seam.
TEST_P(BackgroundTile, IsOpaqueAndJoinsWithoutASeam) {
    ASSERT_EQ(bmp.error, "");
    EXPECT_EQ(maskPixels(bmp), 0);
    auto columnStep = [&](int a, int b) {
        double sum = 0;
        for (int y = 0; y < bmp.height; ++y) {
            const Rgb& p = bmp.at(a, y);
            const Rgb& q = bmp.at(b, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
        return sum / bmp.height;
    };
    double typical = 0;
    for (int x = 0; x + 1 < bmp.width; ++x) {
        typical += columnStep(x, x + 1);
    }
    typical /= bmp.width - 1;
    EXPECT_LT(columnStep(bmp.width - 1, 0), 2.0 * typical + 1.0);
    int stars = 0;
    for (const Rgb& p : bmp.pixels) {
        stars += p.brightness() > 160;
    }
    EXPECT_GT(stars, 300) << "a star field needs stars";
}

// Dark enough for the sprites and shots to stand out, and in the stage's own colour.
TEST_P(BackgroundTile, StaysDarkInItsOwnTint) {
    ASSERT_EQ(bmp.error, "");
    EXPECT_LT(meanBrightness(bmp, 0, 0, bmp.width, bmp.height), 40.0);
    double r = 0;
    double g = 0;
    double b = 0;
    for (const Rgb& p : bmp.pixels) {
        r += p.r;
        g += p.g;
        b += p.b;
    }
    const char leading = r > g && r > b ? 'r' : (g > b ? 'g' : 'b');
    EXPECT_EQ(leading, GetParam().tint) << "mean colour " << r << ", " << g << ", " << b;
}

INSTANTIATE_TEST_SUITE_P(Stages, BackgroundTile, ::testing::ValuesIn(kBackdrops));

} // namespace
