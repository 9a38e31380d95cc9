#include "sprites/enemy.h"

#include "sprites/animation.h"
#include "sprites/lifecycle.h"
#include "world/action.h"

Enemy::Enemy(int x, int y, int width, int height, int speed, Status status, int life,
             int recoveryRate, BitmapKeys flyingSheet, BitmapKeys hitSheet, BitmapKeys dyingSheet)
    : recoveryRate(recoveryRate), life(life) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    this->speed = speed;
    this->status = status;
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

bool Enemy::isDying() {
    return status == STATUS_DYING;
}

void Enemy::takeDamage(int damage) {
    life -= damage;
    recoveryCounter = RECOVERY_AFTER_HIT;
    if (life <= 0) {
        status = STATUS_DYING;
    }
}

void Enemy::setAction(Action* action) {
    if (this->action != action) {
        delete this->action;
    }
    this->action = action;
}

void Enemy::recover() {
    countDownRecovery(recoveryCounter, recoveryRate);
}

void Enemy::updateLook() {
    updateHitAndDyingLook(*this, flyingAnimation, hitAnimation, dyingAnimation, isRecovering(),
                          dyingSoundPlayed);
    recover();
}
