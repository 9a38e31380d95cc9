#pragma once

#include <allegro.h>
#include <memory>

// A bitmap of the library's that its holder destroys: frames cut from a sheet, a prop's
// piece of the junk sheet, a picture a screen loaded for itself, a buffer a class draws
// into. Registry bitmaps are never held this way: the registry frees those.
struct BitmapDeleter {
    void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
using OwnedBitmap = std::unique_ptr<BITMAP, BitmapDeleter>;

// What fitBitmap left: no bitmap (a size of 0 or below, or none could be made), the one
// held, or a new one whose pixels are yet to be painted.
enum class BitmapFit { NONE, HELD, NEW };
// Makes `bitmap` one of this colour depth and size: the one held when it is, else a new one.
BitmapFit fitBitmap(OwnedBitmap& bitmap, int depth, int width, int height);
