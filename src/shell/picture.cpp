/*
 * Finds out once, pixel by pixel, whether a picture has masked pixels, so that the many later
 * draws can pick the plain copy by a flag.
 */
#include "shell/picture.h"

bool Picture::isOpaque(BITMAP* picture) {
    if (!picture) {
        return false;
    }
    const int mask = bitmap_mask_color(picture);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            // A single masked pixel settles it, so the scan stops there.
            if (getpixel(picture, x, y) == mask) {
                return false;
            }
        }
    }
    return true;
}

void Picture::draw(BITMAP* target, BITMAP* picture, int x, int y, bool opaque) {
    if (opaque && bitmap_color_depth(picture) == bitmap_color_depth(target)) {
        blit(picture, target, 0, 0, x, y, picture->w, picture->h);
    } else {
        draw_sprite(target, picture, x, y);
    }
}
