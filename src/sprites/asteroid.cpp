#include "sprites/asteroid.h"

Asteroid::Asteroid(int x, int y, int width, int height, int speed, Status status, int life,
                   int recoveryRate)
    : Enemy(x, y, width, height, speed, status, life, recoveryRate, BMP_ASTEROID_FLYING,
            BMP_ASTEROID_HIT, BMP_ASTEROID_DESTROYED) {}

// Keeps drifting whatever the status, dying included.
void Asteroid::update() {
    updateLook();
    move(x - speed, y);
}

void Asteroid::move(int x, int y) {
    this->x = x;
    this->y = y;
}

void Asteroid::draw() {
    drawFrame(currentAnimation);
}
