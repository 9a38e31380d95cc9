#include "shell/framescaler.h"

#include <algorithm>
#include <cstring>

#include "shell/gamemanager.h"

namespace FrameScaler {

int fitScale(int width, int height) {
    int scale = 1;
    while (scale < MAX_SCALE && GameManager::GAME_WIDTH * (scale + 1) <= width &&
           GameManager::GAME_HEIGHT * (scale + 1) <= height) {
        ++scale;
    }
    return scale;
}

namespace {

// A 16-bit game window on a 24-bit X display showed each pixel through the library's X11
// driver, which converts a 5-6-5 pixel a byte at a time: the high byte brings red and the
// upper three bits of green, the low byte the lower three bits of green and blue. Red and
// blue come out as the library's own expansion (getr, getb); green is the sum of these two
// parts, which differs from getg by one in half of its 64 levels.
constexpr int GREEN_HIGH[8] = {0, 32, 64, 97, 129, 162, 194, 226};
constexpr int GREEN_LOW[8] = {0, 4, 8, 12, 16, 20, 24, 29};

int expandedGreen(int green6) {
    return GREEN_HIGH[(green6 >> 3) & 7] + GREEN_LOW[green6 & 7];
}

} // namespace

std::vector<uint32_t> colourTable(int depth) {
    std::vector<uint32_t> table(1 << 16);
    for (int c = 0; c < (1 << 16); ++c) {
        const int green6 = (c >> _rgb_g_shift_16) & 0x3f;
        table[c] = static_cast<uint32_t>(
            makecol_depth(depth, getr_depth(16, c), expandedGreen(green6), getb_depth(16, c)));
    }
    return table;
}

namespace {

// Writes one screen pixel of `bytes` bytes (2, 3 or 4) in the machine's byte order, as the
// library keeps them in a bitmap's lines.
template <int BYTES> void put(uint8_t* at, uint32_t pixel) {
    if constexpr (BYTES == 2) {
        const auto value = static_cast<uint16_t>(pixel);
        std::memcpy(at, &value, 2);
    } else if constexpr (BYTES == 4) {
        std::memcpy(at, &pixel, 4);
    } else {
        // 24-bit bitmaps hold the three low bytes of the value, lowest first.
        at[0] = static_cast<uint8_t>(pixel);
        at[1] = static_cast<uint8_t>(pixel >> 8);
        at[2] = static_cast<uint8_t>(pixel >> 16);
    }
}

// One frame row, scaled across into `row` (width * scale pixels).
template <int BYTES>
void scaleRow(const uint16_t* source, int width, int scale, const uint32_t* table, uint8_t* row) {
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = table[source[x]];
        for (int k = 0; k < scale; ++k) {
            put<BYTES>(row, pixel);
            row += BYTES;
        }
    }
}

} // namespace

void draw(BITMAP* frame, BITMAP* target, int x, int y, int scale,
          const std::vector<uint32_t>& table) {
    if (!frame || !target || bitmap_color_depth(frame) != 16 || table.size() != (1u << 16) ||
        scale < 1) {
        return;
    }
    const int width = frame->w;
    const int height = frame->h;
    if (x < 0 || y < 0 || x + width * scale > target->w || y + height * scale > target->h) {
        return;
    }
    const int bytes = (bitmap_color_depth(target) + 7) / 8;
    const int rowBytes = width * scale * bytes;
    std::vector<uint8_t> row(static_cast<std::size_t>(rowBytes));
    acquire_bitmap(target);
    for (int sy = 0; sy < height; ++sy) {
        const auto* source = reinterpret_cast<const uint16_t*>(frame->line[sy]);
        switch (bytes) {
        case 2:
            scaleRow<2>(source, width, scale, table.data(), row.data());
            break;
        case 3:
            scaleRow<3>(source, width, scale, table.data(), row.data());
            break;
        default:
            scaleRow<4>(source, width, scale, table.data(), row.data());
            break;
        }
        for (int k = 0; k < scale; ++k) {
            auto* line = reinterpret_cast<uint8_t*>(bmp_write_line(target, y + sy * scale + k));
            std::memcpy(line + static_cast<std::ptrdiff_t>(x) * bytes, row.data(),
                        static_cast<std::size_t>(rowBytes));
        }
    }
    bmp_unwrite_line(target);
    release_bitmap(target);
}

} // namespace FrameScaler
