#include "support/colourtable.h"

#include <allegro.h>

namespace Reference {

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

} // namespace Reference
