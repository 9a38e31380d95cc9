/*
 * Keeps a bitmap whose depth and size already match, and otherwise replaces it.
 */
#include "resources/ownedbitmap.h"

BitmapFit fitBitmap(OwnedBitmap& bitmap, int depth, int width, int height) {
    if (width <= 0 || height <= 0) {
        return BitmapFit::NONE;
    }
    if (bitmap && bitmap->w == width && bitmap->h == height &&
        bitmap_color_depth(bitmap.get()) == depth) {
        return BitmapFit::HELD;
    }
    // The new bitmap is made before reset destroys the old one, so both exist for a moment.
    bitmap.reset(create_bitmap_ex(depth, width, height));
    return bitmap ? BitmapFit::NEW : BitmapFit::NONE;
}
