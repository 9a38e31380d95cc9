// Lays every picture of the game folder out on one PNG for review:
//   korvash_contact_sheet <game folder> <out.png>
// The title at full size, each sprite sheet enlarged frame by frame with its transparent
// pixels shown as a checkerboard, and two background tiles side by side to show the seam.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "art/font.h"
#include "art/image.h"
#include "art/png.h"

using namespace art;

namespace {

// One entry drives a sheet through the whole program: main loads every picture first, uses the
// frame count and scale to work out each item's place and the canvas height, and only then creates
// the canvas and draws. Frames lie side by side in the bitmap, so a frame's width is the picture's
// width divided by `frames`, which must not be zero. The finished canvas is converted to bytes and
// written as a PNG at the very end, so a picture that fails to load ends the run before any output
// is written.
struct SheetInfo {
    const char* file;
    int frames;
    int scale;
};

// Boss sheets go beside the title; the rest flow in rows below it.
const SheetInfo kBossSheets[] = {
    {"boss1_normal.bmp", 4, 2}, {"boss1_hit.bmp", 4, 2}, {"boss1_dying.bmp", 4, 2}};
// The order here is the order on the page, and main pairs entry i with the loaded picture i.
const SheetInfo kSheets[] = {
    {"kv.bmp", 4, 2},
    {"asteroid_flying.bmp", 4, 2},
    {"asteroid_hit.bmp", 4, 2},
    {"asteroid_destroyed.bmp", 4, 2},
    {"bullet_head_flying.bmp", 4, 2},
    {"bullet_head_hit.bmp", 4, 2},
    {"explosion.bmp", 4, 2},
    {"swirl_flying.bmp", 4, 2},
    {"swirl_hit.bmp", 4, 2},
    {"power_up.bmp", 4, 2},
    {"vulcan.bmp", 4, 3},
    {"hostile_vulcan.bmp", 4, 3},
    {"beam.bmp", 1, 3},
    {"spacejunks.bmp", 1, 2},
};

constexpr int kCanvasWidth = 1320;
constexpr int kMargin = 20;
constexpr int kFrameGap = 6;
// Separates items within a row and also the rows and sections from one another.
constexpr int kItemGap = 34;
constexpr int kLabelHeight = 16;
const Color kCanvas = rgb(22, 24, 30);
const Color kCheckA = rgb(44, 44, 54);
const Color kCheckB = rgb(60, 60, 72);
const Color kLabel = rgb(200, 204, 214);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

bool load(const std::string& dir, const char* file, Picture& out) {
    if (!readBmp(dir + "/graphics/" + file, out.width, out.height, out.pixels)) {
        std::fprintf(stderr, "cannot read %s/graphics/%s\n", dir.c_str(), file);
        return false;
    }
    return true;
}

// Only exact magenta counts as transparent; a shade one step away is drawn as an ordinary colour.
bool isMask(const Pixel& p) {
    return p.r == 255 && p.g == 0 && p.b == 255;
}

// The strip is 14 pixels high so that it fits inside kLabelHeight, and the 6 extra pixels of width
// leave room for the 2 pixel inset and the stroke's thickness.
void label(Image& canvas, const std::string& text, int x, int y) {
    const float h = 8.0f;
    const int w = static_cast<int>(StrokeText::measure(text, h, 2.5f)) + 6;
    Image img(w, 14);
    const StrokeText t(text, {2.0f, 2.0f}, h, 1.4f, 2.5f);
    img.paint([&](Vec2 p) { return withAlpha(kLabel, coverage(t.sd(p))); }, 3);
    canvas.compose(img, x, y);
}

// Draws frame f of `pic` scaled up at (x, y); transparent pixels as a checkerboard.
void drawFrame(Image& canvas, const Picture& pic, int frames, int f, int scale, int x, int y) {
    const int fw = pic.width / frames;
    for (int sy = 0; sy < pic.height * scale; ++sy) {
        for (int sx = 0; sx < fw * scale; ++sx) {
            // Dividing by the scale repeats each source pixel without blending: at scale 2,
            // columns 4 and 5 both read column 2 of the frame, and f * fw moves on to the frame
            // wanted.
            const Pixel& p =
                pic.pixels[static_cast<size_t>(sy / scale) * pic.width + f * fw + sx / scale];
            // The squares are 4 canvas pixels wide whatever the scale, counted from the frame's
            // own corner.
            const bool check = ((sx / 4) + (sy / 4)) % 2 == 0;
            const Color c = isMask(p) ? (check ? kCheckA : kCheckB) : rgb(p.r, p.g, p.b);
            const int tx = x + sx;
            const int ty = y + sy;
            // Clips at the right and bottom only, so x and y must not be negative.
            if (tx < canvas.width() && ty < canvas.height()) {
                canvas.at(tx, ty) = c;
            }
        }
    }
}

// Must agree with the step between frames in drawItem, or neighbours in a row would overlap. Four
// frames 50 pixels wide at scale 2 take 4 * 100 + 3 * 6 = 418.
int itemWidth(const Picture& pic, const SheetInfo& s) {
    return (pic.width / s.frames) * s.scale * s.frames + kFrameGap * (s.frames - 1);
}

void drawItem(Image& canvas, const Picture& pic, const SheetInfo& s, int x, int y) {
    char text[128];
    std::snprintf(text, sizeof text, "%s  %dX%d", s.file, pic.width / s.frames, pic.height);
    label(canvas, text, x, y);
    for (int f = 0; f < s.frames; ++f) {
        drawFrame(canvas, pic, s.frames, f, s.scale,
                  x + f * ((pic.width / s.frames) * s.scale + kFrameGap), y + kLabelHeight);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game folder> <out.png>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    Picture title;
    Picture bg;
    if (!load(dir, "title.bmp", title) || !load(dir, "bg.bmp", bg)) {
        return 1;
    }
    // The 3 here and in both boss loops has to match the number of entries in kBossSheets.
    std::vector<Picture> boss(3);
    for (int i = 0; i < 3; ++i) {
        if (!load(dir, kBossSheets[i].file, boss[i])) {
            return 1;
        }
    }
    std::vector<Picture> sheets(std::size(kSheets));
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (!load(dir, kSheets[i].file, sheets[i])) {
            return 1;
        }
    }

    // Rows of sprite sheets below the title, wrapped to the canvas width.
    struct Placed {
        size_t index;
        int x;
        int y;
    };
    std::vector<Placed> placed;
    const int topOfRows = kMargin + 24 + title.height + kItemGap;
    int x = kMargin;
    int y = topOfRows;
    int rowHeight = 0;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const int w = itemWidth(sheets[i], kSheets[i]);
        const int h = kLabelHeight + sheets[i].height * kSheets[i].scale;
        // With items 418 wide, the first two start at 20 and 472; a third at 924 would end at
        // 1342, past the limit of 1300, so it opens a new row.
        if (x + w > kCanvasWidth - kMargin) {
            x = kMargin;
            // Moves down by the tallest item of the row just closed, so this has to come before
            // rowHeight is reset.
            y += rowHeight + kItemGap;
            rowHeight = 0;
        }
        placed.push_back({i, x, y});
        x += w + kItemGap;
        rowHeight = std::max(rowHeight, h);
    }
    // The last row is never closed by a wrap, so its height is still to be added.
    const int bgTop = y + rowHeight + kItemGap;
    const int bgHeight = bg.height / 2;
    Image canvas(kCanvasWidth, bgTop + kLabelHeight + bgHeight + kMargin);
    for (int py = 0; py < canvas.height(); ++py) {
        for (int px = 0; px < canvas.width(); ++px) {
            canvas.at(px, py) = kCanvas;
        }
    }

    label(canvas, "KORVASH CONTACT SHEET", kMargin, 4);
    label(canvas, "title.bmp  640X480", kMargin, kMargin + 8);
    for (int ty = 0; ty < title.height; ++ty) {
        for (int tx = 0; tx < title.width; ++tx) {
            const Pixel& p = title.pixels[static_cast<size_t>(ty) * title.width + tx];
            // This copy is not clipped as drawFrame is: the title must fit between the left margin
            // and the canvas's right edge.
            canvas.at(kMargin + tx, kMargin + 24 + ty) = rgb(p.r, p.g, p.b);
        }
    }
    int bossY = kMargin + 8;
    for (int i = 0; i < 3; ++i) {
        drawItem(canvas, boss[i], kBossSheets[i], kMargin + title.width + kItemGap, bossY);
        bossY += kLabelHeight + boss[i].height * kBossSheets[i].scale + 12;
    }
    for (const Placed& p : placed) {
        drawItem(canvas, sheets[p.index], kSheets[p.index], p.x, p.y);
    }

    // Two background tiles side by side at half size: the join in the middle must not show.
    label(canvas, "bg.bmp  TWO TILES SIDE BY SIDE AT HALF SIZE", kMargin, bgTop);
    for (int ty = 0; ty < bgHeight; ++ty) {
        for (int tx = 0; tx < kCanvasWidth - 2 * kMargin; ++tx) {
            // Takes every second source column and wraps at the tile's edge: for a tile 1280 wide,
            // tx 639 reads column 1278 and tx 640 starts again at column 0.
            const int sx = (tx * 2) % bg.width;
            const Pixel& p = bg.pixels[static_cast<size_t>(ty * 2) * bg.width + sx];
            canvas.at(kMargin + tx, bgTop + kLabelHeight + ty) = rgb(p.r, p.g, p.b);
        }
    }

    std::vector<Pixel> out;
    out.reserve(static_cast<size_t>(canvas.width()) * canvas.height());
    for (int py = 0; py < canvas.height(); ++py) {
        for (int px = 0; px < canvas.width(); ++px) {
            const Color c = canvas.at(px, py);
            // Clamping comes first because a channel above 1 would wrap in the byte: 1.2 * 255 =
            // 306 would be stored as 50. Alpha is dropped.
            out.push_back({static_cast<uint8_t>(std::lround(clamp01(c.r) * 255)),
                           static_cast<uint8_t>(std::lround(clamp01(c.g) * 255)),
                           static_cast<uint8_t>(std::lround(clamp01(c.b) * 255))});
        }
    }
    if (!writePng(argv[2], canvas.width(), canvas.height(), out)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
