#pragma once

#include <allegro.h>

#include "resources/ownedbitmap.h"

enum BackgroundScrollType { SCROLL_LEFT = 0 };

// The screen-filling tiled backdrop of a level, sliding left by scrollSpeed pixels a tick.
class GameBackground {
  public:
    // The tile belongs to the bitmap registry. A null tile (failed to load) draws black.
    GameBackground(BITMAP* tile, BackgroundScrollType type, int scrollSpeed, int offset);

    GameBackground(const GameBackground&) = delete;
    GameBackground& operator=(const GameBackground&) = delete;

    void update();
    void scrollBackground();
    void scrollLeft();
    void draw();
    void setScrollSpeed(int speed);

    int getScrollOffset() const { return scrollOffset; }
    int getScrollSpeed() const { return scrollSpeed; }
    BITMAP* getScrollBuffer() const { return scrollBuffer.get(); }
    // draw() will paint every pixel of the back buffer (opaque tiles copied straight to it),
    // so whatever the buffer held before does not show.
    bool coversScreen() const { return tiled; }

  private:
    // Draws the tiling at the current offset into `target`, masked unless `opaque`.
    void drawTiles(BITMAP* target, bool opaque) const;

    BITMAP* tileBitmap;
    OwnedBitmap scrollBuffer;
    BackgroundScrollType scrollType;
    int scrollSpeed;
    int scrollOffset;
    // The tile has no pixel of the mask colour: draw() copies the tiles straight to the
    // back buffer, and the scroll buffer is left alone.
    bool tilesStraight = false;
    // A scroll step has placed the tiling since construction; until then draw() shows the
    // scroll buffer, as it would without the shortcut.
    bool tiled = false;
};
