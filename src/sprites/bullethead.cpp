#include "sprites/bullethead.h"

BulletHead::BulletHead(int x, int y, int width, int height, int speed, Status status, int life,
                       int recoveryRate)
    : Enemy(x, y, width, height, speed, status, life, recoveryRate, BMP_BULLET_HEAD_FLYING,
            BMP_BULLET_HEAD_HIT, BMP_EXPLOSION) {}

// Keeps drifting whatever the status, dying included.
void BulletHead::update() {
    updateLook();
    move(x - speed, y);
}

void BulletHead::move(int x, int y) {
    this->x = x;
    this->y = y;
}

void BulletHead::draw() {
    drawFrame(currentAnimation);
}
