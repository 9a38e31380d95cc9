/*
 * Scrolls one still picture: update feeds the new position to move, and draw blits it to the back
 * buffer at that position.
 */
#include "sprites/backgroundprop.h"

#include "shell/gamemanager.h"

BackgroundProp::BackgroundProp(OwnedBitmap initialBitmap, int initialX, int initialY,
                               int initialWidth, int initialHeight, int initialSpeed)
    : picture(std::move(initialBitmap)) {
    // Read from the member, since the parameter has been moved from; a null picture makes draw do
    // nothing.
    this->bitmap = picture.get();
    setBoxAndSpeed(initialX, initialY, initialWidth, initialHeight, initialSpeed);
}

void BackgroundProp::update() {
    move(x - speed, y);
}

void BackgroundProp::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

// Off-screen props are clipped by the library, so they cost only the call.
void BackgroundProp::draw() {
    if (bitmap) {
        draw_sprite(GameManager::buffer, bitmap, x, y);
    }
}
