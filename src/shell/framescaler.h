#pragma once

#include <allegro.h>
#include <cstdint>
#include <vector>

// Shows the game's 640x480, 16-bit frame on a screen of any size and depth: every logical
// pixel becomes an exact N x N block of one colour (nearest neighbour), so the picture stays
// sharp at every whole-number scale. The library's own blit between depths converts pixel by
// pixel through its generic routine, which at 4x would run sixteen times per logical pixel;
// here each source pixel is read and converted once, through a table, and only written N x N
// times.
namespace FrameScaler {

constexpr int MAX_SCALE = 8;

// The largest whole-number scale (1 to MAX_SCALE) at which a 640x480 frame fits in an area
// of this size; 1 when even that does not fit.
int fitScale(int width, int height);

// The screen pixel for each of the 65,536 16-bit colours, in the pixel format of a screen of
// `depth` bits (15, 16, 24 or 32): the colour a 16-bit window of the library showed it in on
// an X display of that depth.
std::vector<uint32_t> colourTable(int depth);

// Draws `frame` (16-bit) into `target` at (x, y), each pixel as a `scale` x `scale` block,
// converted through `table` (made by colourTable for the target's depth). The target may be
// the screen; its lines are written through the library's line access, so a screen in a
// window is updated as with any other drawing. Nothing is drawn outside the frame's
// rectangle, and nothing at all when it does not fit in the target.
void draw(BITMAP* frame, BITMAP* target, int x, int y, int scale,
          const std::vector<uint32_t>& table);

} // namespace FrameScaler
