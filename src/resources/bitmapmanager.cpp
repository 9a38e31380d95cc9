/*
 * Keeps the game's bitmaps in one static map; a key holds its first bitmap until it is removed,
 * because try_emplace leaves a taken key alone.
 */
#include "resources/bitmapmanager.h"

#include "resources/contentfile.h"
#include "resources/registrytable.h"

std::map<BitmapKeys, BITMAP*> BitmapManager::bitmapTable;

BITMAP* BitmapManager::addBitmap(BitmapKeys id, BITMAP* bitmap) {
    return bitmapTable.try_emplace(id, bitmap).first->second;
}

BITMAP* BitmapManager::addBitmap(BitmapKeys id, const char* fileName, int minWidth, int minHeight) {
    BITMAP* loaded = ContentFile::loadPicture(fileName, minWidth, minHeight);
    bitmapTable.try_emplace(id, loaded);
    // Returns the new bitmap even if the key held another, unlike the form above.
    return loaded;
}

BITMAP* BitmapManager::getBitmap(BitmapKeys id) {
    // find, because operator[] would add a null entry that lookupBitmap then reports.
    auto entry = bitmapTable.find(id);
    return entry == bitmapTable.end() ? nullptr : entry->second;
}

bool BitmapManager::lookupBitmap(BitmapKeys id) {
    return bitmapTable.count(id) != 0;
}

void BitmapManager::removeBitmap(BitmapKeys id) {
    RegistryTable::removeEntry(bitmapTable, id, destroy_bitmap);
}

void BitmapManager::removeAll() {
    RegistryTable::removeEveryEntry(bitmapTable, destroy_bitmap);
}
