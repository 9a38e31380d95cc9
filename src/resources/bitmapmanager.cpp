#include "resources/bitmapmanager.h"

std::map<BitmapKeys, BITMAP*> BitmapManager::bitmapTable;

BITMAP* BitmapManager::addBitmap(BitmapKeys key, BITMAP* bitmap) {
    return bitmapTable.try_emplace(key, bitmap).first->second;
}

BITMAP* BitmapManager::addBitmap(BitmapKeys key, const char* fileName) {
    BITMAP* loaded = load_bitmap(fileName, nullptr);
    bitmapTable.try_emplace(key, loaded);
    return loaded;
}

BITMAP* BitmapManager::getBitmap(BitmapKeys key) {
    auto entry = bitmapTable.find(key);
    return entry == bitmapTable.end() ? nullptr : entry->second;
}

bool BitmapManager::lookupBitmap(BitmapKeys key) {
    return bitmapTable.count(key) != 0;
}

void BitmapManager::removeBitmap(BitmapKeys key) {
    auto entry = bitmapTable.find(key);
    if (entry == bitmapTable.end()) {
        return;
    }
    BITMAP* bitmap = entry->second;
    bitmapTable.erase(entry);
    if (bitmap) {
        destroy_bitmap(bitmap);
    }
}

void BitmapManager::removeAll() {
    for (auto& [key, bitmap] : bitmapTable) {
        if (bitmap) {
            destroy_bitmap(bitmap);
        }
    }
    bitmapTable.clear();
}
