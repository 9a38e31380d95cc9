#include "sprites/gamebackground.h"

#include "shell/gamemanager.h"
#include "shell/picture.h"

GameBackground::GameBackground(BITMAP* tile, BackgroundScrollType type, int initialScrollSpeed,
                               int offset)
    : tileBitmap(tile),
      scrollBuffer(create_bitmap(GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT)),
      scrollType(type), scrollSpeed(initialScrollSpeed), scrollOffset(offset) {
    // An opaque tile overwrites every pixel of the scroll buffer, which then overwrites every
    // pixel of the back buffer: the same picture as the tiles copied straight to the back
    // buffer, which draw() does then, skipping the scroll buffer and the masking.
    tilesStraight = GameManager::buffer && Picture::isOpaque(tileBitmap) &&
                    bitmap_color_depth(tileBitmap) == bitmap_color_depth(GameManager::buffer);
    // The tiles overwrite the buffer every tick, so it is not cleared; without a tile nothing
    // ever will, and the backdrop stays black.
    if (!tileBitmap && scrollBuffer) {
        clear_to_color(scrollBuffer.get(), makecol(0, 0, 0));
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
    if (tilesStraight) {
        tiled = true;
    } else {
        drawTiles(scrollBuffer.get(), false);
    }
}

void GameBackground::drawTiles(BITMAP* target, bool opaque) const {
    const int tileWidth = tileBitmap->w;
    const int tileHeight = tileBitmap->h;
    const int screenWidth = GameManager::GAME_WIDTH;
    const int screenHeight = GameManager::GAME_HEIGHT;
    for (int column = -tileWidth; column < tileWidth + screenWidth; column += tileWidth) {
        const int dx = column + scrollOffset;
        if (dx + tileWidth <= 0) {
            continue;
        }
        for (int row = 0; row < screenHeight; row += tileHeight) {
            Picture::draw(target, tileBitmap, dx, row, opaque);
        }
    }
}

void GameBackground::draw() {
    if (tiled) {
        drawTiles(GameManager::buffer, true);
    } else if (scrollBuffer) {
        draw_sprite(GameManager::buffer, scrollBuffer.get(), 0, 0);
    }
}

void GameBackground::setScrollSpeed(int speed) {
    scrollSpeed = speed;
}
