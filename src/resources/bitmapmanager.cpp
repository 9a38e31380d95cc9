#include "resources/bitmapmanager.h"

#include "resources/contentfile.h"
#include "resources/registrytable.h"

std::map<BitmapKeys, BITMAP*> BitmapManager::bitmapTable;

BITMAP* BitmapManager::addBitmap(BitmapKeys key, BITMAP* bitmap) {
    return bitmapTable.try_emplace(key, bitmap).first->second;
}

BITMAP* BitmapManager::addBitmap(BitmapKeys key, const char* fileName, int minWidth,
                                 int minHeight) {
    BITMAP* loaded = ContentFile::loadPicture(fileName, minWidth, minHeight);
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
    RegistryTable::removeEntry(bitmapTable, key, destroy_bitmap);
}

void BitmapManager::removeAll() {
    RegistryTable::removeEveryEntry(bitmapTable, destroy_bitmap);
}
