#pragma once

#include <allegro.h>
#include <cstddef>
#include <cstdint>

// Shows the game's 640x480, 16-bit frame on a screen of any size and depth: every logical
// pixel becomes an exact N x N block of one colour (nearest neighbour), so the picture stays
// sharp at every whole-number scale. Each frame row is read and converted once, with shifts
// and multiplications (eight pixels at a time where the machine has SSE2), straight into the
// first screen line of its blocks, N pixels for each; that line is then copied N - 1 times.
// The library's own blit between depths would convert every one of the N x N pixels.
namespace FrameScaler {

constexpr int MAX_SCALE = 8;

// The largest whole-number scale (1 to MAX_SCALE) at which a 640x480 frame fits in an area
// of this size; 1 when even that does not fit.
int fitScale(int width, int height);

// How a 16-bit frame pixel becomes a screen pixel: the bit where the frame's layout starts
// red, green and blue (5, 6 and 5 bits), and where a screen pixel of `bytes` bytes starts
// each and how many of its top bits it keeps.
struct Conversion {
    int sourceRed = 11;
    int sourceGreen = 5;
    int sourceBlue = 0;
    int bytes = 4;
    int red = 16;
    int green = 8;
    int blue = 0;
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
};

// The conversion to a screen of `depth` bits (15, 16, 24 or 32), with the library's layouts
// of that depth and of 16 bits as they stand (a graphics mode sets them): each pixel in the
// colour a 16-bit window of the library showed it in on an X display of that depth.
Conversion conversionTo(int depth);

// The screen pixel for one frame pixel, one at a time: the way every other way must match.
uint32_t convert(uint16_t pixel, const Conversion& conversion);

// Lines of pixels in memory, `pitch` bytes apart: a memory bitmap, or the image the X
// server is sent the screen from. `streamed`: another process reads the lines as soon as
// they are written (the X server, from another core), so they are written with streaming
// stores, which do not read them into this core's cache first; in the window at 2x that
// halves the scaler's time, where a bitmap the game reads again is better written through
// the cache.
struct Surface {
    uint8_t* pixels = nullptr;
    std::ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
    bool streamed = false;
};

// A memory bitmap's lines as a surface; an empty one for a bitmap whose lines are not evenly
// spaced in one block (a screen that needs the library's line access).
Surface surfaceOf(BITMAP* bitmap);

// Draws `frame` (16-bit) into `target` at (x, y), each pixel as a `scale` x `scale` block of
// its converted colour. Nothing is drawn outside the frame's rectangle, and nothing at all
// when it does not fit in the target.
void draw(BITMAP* frame, const Surface& target, int x, int y, int scale,
          const Conversion& conversion);

} // namespace FrameScaler
