/*
 * Supplies pictures to the enemy base and adds straight drift; status, flash and animation are
 * settled by the base before the box moves.
 */
#include "sprites/bullethead.h"

BulletHead::BulletHead(int initialX, int initialY, int initialWidth, int initialHeight,
                       int initialSpeed, Status initialStatus, int initialLife,
                       int initialRecoveryRate)
    : Enemy(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialStatus,
            initialLife, initialRecoveryRate, BMP_BULLET_HEAD_FLYING, BMP_BULLET_HEAD_HIT,
            BMP_EXPLOSION) {}

// Keeps drifting whatever the status, dying included.
void BulletHead::update() {
    updateLook();
    // A speed of 3 takes x from 100 to 97; y never changes here.
    move(x - speed, y);
}

void BulletHead::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

void BulletHead::draw() {
    drawFrame(currentAnimation);
}
