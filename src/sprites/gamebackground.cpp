#include "sprites/gamebackground.h"

#include "shell/gamemanager.h"

GameBackground::GameBackground(BITMAP* tile, BackgroundScrollType type, int initialScrollSpeed,
                               int offset)
    : tileBitmap(tile), scrollBuffer(nullptr), scrollType(type), scrollSpeed(initialScrollSpeed),
      scrollOffset(offset) {
    scrollBuffer = create_bitmap(GameManager::screenWidth(), GameManager::screenHeight());
    // The tiles overwrite the buffer every tick, so it is not cleared; without a tile nothing
    // ever will, and the backdrop stays black.
    if (!tileBitmap && scrollBuffer) {
        clear_to_color(scrollBuffer, makecol(0, 0, 0));
    }
}

GameBackground::~GameBackground() {
    if (scrollBuffer) {
        destroy_bitmap(scrollBuffer);
    }
}

void GameBackground::update() {
    scrollBackground();
}

void GameBackground::scrollBackground() {
    if (scrollType == SCROLL_LEFT) {
        scrollLeft();
    }
}

// Moves the tiling scrollSpeed pixels to the left and redraws it. The offset stays within
// -W..W of the tile width W; the columns start one tile left of it, so any offset in that
// range covers the screen from x 0 to its right edge.
void GameBackground::scrollLeft() {
    scrollOffset -= scrollSpeed;
    if (!tileBitmap || !scrollBuffer) {
        return;
    }
    const int tileWidth = tileBitmap->w;
    const int tileHeight = tileBitmap->h;
    if (tileWidth <= 0 || tileHeight <= 0) {
        return;
    }
    if (scrollOffset > tileWidth || scrollOffset < -tileWidth) {
        scrollOffset = 0;
    }
    const int screenWidth = GameManager::screenWidth();
    const int screenHeight = GameManager::screenHeight();
    for (int column = -tileWidth; column < tileWidth + screenWidth; column += tileWidth) {
        const int dx = column + scrollOffset;
        if (dx + tileWidth <= 0) {
            continue;
        }
        for (int row = 0; row < screenHeight; row += tileHeight) {
            draw_sprite(scrollBuffer, tileBitmap, dx, row);
        }
    }
}

void GameBackground::draw() {
    if (scrollBuffer) {
        draw_sprite(GameManager::buffer, scrollBuffer, 0, 0);
    }
}

void GameBackground::setScrollSpeed(int speed) {
    scrollSpeed = speed;
}
