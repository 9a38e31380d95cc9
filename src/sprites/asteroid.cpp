/*
 * Wires one set of pictures into the shared enemy life cycle; each update settles the look first,
 * then shifts the box left.
 */
#include "sprites/asteroid.h"

Asteroid::Asteroid(int initialX, int initialY, int initialWidth, int initialHeight,
                   int initialSpeed, Status initialStatus, int initialLife, int initialRecoveryRate)
    : Enemy(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialStatus,
            initialLife, initialRecoveryRate, BMP_ASTEROID_FLYING, BMP_ASTEROID_HIT,
            BMP_ASTEROID_DESTROYED) {}

// Keeps drifting whatever the status, dying included.
void Asteroid::update() {
    updateLook();
    // Runs even on the update that has just turned the sprite dead.
    move(x - speed, y);
}

void Asteroid::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

void Asteroid::draw() {
    drawFrame(currentAnimation);
}
