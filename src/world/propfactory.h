#pragma once

#include <memory>
#include <vector>

#include "sprites/backgroundprop.h"

// Turns a character of the props file into a piece of space junk cut from the junk sheet.
class PropFactory {
  public:
    // Every prop of the current level, in file order. The level loading fills and empties it.
    static std::vector<std::unique_ptr<BackgroundProp>> propPool;

    // A new prop at (0, 0) with speed 1, owned by the caller: 'J' the 38 x 35 piece at the
    // sheet's left end, 'j' the 35 x 35 piece beside it. A sheet too small for a piece gives
    // a piece cut short, as the library clips it. Null for any other character, when the
    // sheet is not loaded, or when nothing of the piece lies on the sheet.
    static BackgroundProp* getProp(char c);

    // Destroys every prop in the pool and releases the pool's storage.
    static void clearPool();

  private:
    PropFactory() = delete;
};
