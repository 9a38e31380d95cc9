/*
 * Gives ordinary enemies their public virtual operations over the shared life cycle, and bundles
 * look and recovery into one call for derived updates.
 */
#include "sprites/enemy.h"

Enemy::Enemy(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
             Status initialStatus, int initialLife, int initialRecoveryRate, BitmapKeys flyingSheet,
             BitmapKeys hitSheet, BitmapKeys dyingSheet)
    : Destructible(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialStatus,
                   initialLife, initialRecoveryRate, flyingSheet, hitSheet, dyingSheet) {}

bool Enemy::isDying() const {
    return dying();
}

void Enemy::takeDamage(int damage) {
    hurt(damage);
}

void Enemy::setAction(Action* newAction) {
    adoptAction(newAction);
}

void Enemy::updateLook() {
    updateHitAndDyingLook();
    // Counts down after the look is chosen, so a fresh hit is shown before it fades.
    recover();
}
