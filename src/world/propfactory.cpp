#include "world/propfactory.h"

#include <allegro.h>

#include "resources/bitmapmanager.h"
#include "sprites/backgroundprop.h"

std::vector<std::unique_ptr<BackgroundProp>> PropFactory::propPool;

namespace {

// Slices of the junk sheet's top row, side by side from its left end.
struct Slice {
    int x;
    int width;
};
constexpr int SLICE_HEIGHT = 35;

BackgroundProp* cut(const Slice& slice) {
    BITMAP* sheet = BitmapManager::getBitmap(BMP_SPACE_JUNKS);
    if (!sheet) {
        return nullptr;
    }
    OwnedBitmap piece(create_sub_bitmap(sheet, slice.x, 0, slice.width, SLICE_HEIGHT));
    // The library shortens a slice that reaches past the sheet; one that starts past it
    // comes back with no width at all.
    if (!piece || piece->w <= 0 || piece->h <= 0) {
        return nullptr;
    }
    const int width = piece->w;
    const int height = piece->h;
    return new BackgroundProp(std::move(piece), 0, 0, width, height, 1);
}

} // namespace

BackgroundProp* PropFactory::getProp(char c) {
    switch (c) {
    case 'J':
        return cut({0, 38});
    case 'j':
        return cut({38, 35});
    default:
        return nullptr;
    }
}

void PropFactory::clearPool() {
    std::vector<std::unique_ptr<BackgroundProp>>().swap(propPool);
}
