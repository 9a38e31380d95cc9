#include "sprites/enemy.h"

#include "sprites/animation.h"
#include "sprites/lifecycle.h"
#include "world/action.h"

Enemy::Enemy(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
             Status initialStatus, int initialLife, int initialRecoveryRate, BitmapKeys flyingSheet,
             BitmapKeys hitSheet, BitmapKeys dyingSheet)
    : recoveryRate(initialRecoveryRate), life(initialLife) {
    this->x = initialX;
    this->y = initialY;
    this->width = initialWidth;
    this->height = initialHeight;
    this->speed = initialSpeed;
    this->status = initialStatus;
    flyingAnimation =
        new Animation(BitmapManager::getBitmap(flyingSheet), 10, 4, EXTRACT_HORIZONTAL);
    hitAnimation = new Animation(BitmapManager::getBitmap(hitSheet), 10, 4, EXTRACT_HORIZONTAL);
    dyingAnimation = new Animation(BitmapManager::getBitmap(dyingSheet), 10, 4, EXTRACT_HORIZONTAL);
    currentAnimation = flyingAnimation;
}

Enemy::~Enemy() {
    delete action;
    delete flyingAnimation;
    delete hitAnimation;
    delete dyingAnimation;
}

bool Enemy::isDying() const {
    return status == STATUS_DYING;
}

void Enemy::takeDamage(int damage) {
    life -= damage;
    recoveryCounter = RECOVERY_AFTER_HIT;
    if (life <= 0) {
        status = STATUS_DYING;
    }
}

void Enemy::setAction(Action* newAction) {
    if (this->action != newAction) {
        delete this->action;
    }
    this->action = newAction;
}

void Enemy::recover() {
    countDownRecovery(recoveryCounter, recoveryRate);
}

void Enemy::updateLook() {
    updateHitAndDyingLook(*this, flyingAnimation, hitAnimation, dyingAnimation, isRecovering(),
                          dyingSoundPlayed);
    recover();
}
