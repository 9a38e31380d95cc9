#pragma once

#include <allegro.h>
#include <map>

// Keys of the game's pictures. 0 and 12 belong to no bitmap.
enum BitmapKeys {
    BMP_SHIP = 1,
    BMP_VULCAN = 2,
    BMP_BEAM = 3,
    BMP_ASTEROID_FLYING = 4,
    BMP_ASTEROID_HIT = 5,
    BMP_ASTEROID_DESTROYED = 6,
    BMP_BULLET_HEAD_FLYING = 7,
    BMP_BULLET_HEAD_HIT = 8,
    BMP_EXPLOSION = 9,
    BMP_SWIRL_FLYING = 10,
    BMP_SWIRL_HIT = 11,
    BMP_BOSS1_NORMAL = 13,
    BMP_BOSS1_HIT = 14,
    BMP_BOSS1_DYING = 15,
    BMP_POWER_UP = 16,
    BMP_SPACE_JUNKS = 17,
    BMP_BACKGROUND = 18,
    BMP_HOSTILE_VULCAN = 19
};

// The game's bitmaps, loaded once per game under a key. The registry owns every bitmap in
// its table; users get plain pointers and never destroy them. An entry may hold null (a file
// that failed to load).
class BitmapManager {
  public:
    // Stores the bitmap if the key is free. Returns what the key holds afterwards; when the
    // key was taken the given bitmap stays the caller's.
    static BITMAP* addBitmap(BitmapKeys key, BITMAP* bitmap);
    // Loads the file through ContentFile (checked first; a picture smaller than minWidth x
    // minHeight pixels fails, so a sheet of N frames passes N as the width) and stores the
    // result if the key is free, null included. Returns what was loaded; when the key was
    // taken that bitmap is the caller's.
    static BITMAP* addBitmap(BitmapKeys id, const char* fileName, int minWidth = 1,
                             int minHeight = 1);
    // Null for a key without an entry (no entry is created) and for a failed load.
    static BITMAP* getBitmap(BitmapKeys key);
    // True when the key has an entry, a null one included.
    static bool lookupBitmap(BitmapKeys key);
    static void removeBitmap(BitmapKeys key);
    static void removeAll();

  private:
    BitmapManager() = delete;
    static std::map<BitmapKeys, BITMAP*> bitmapTable;
};
