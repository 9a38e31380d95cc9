#include "sprites/enemy.h"

#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "sprites/animation.h"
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
    if (recoveryCounter > 0) {
        recoveryCounter -= recoveryRate;
        if (recoveryCounter < 0) {
            recoveryCounter = 0;
        }
    }
}

// The dying animation is never handed another animation's frame number: it starts where it
// was left (frame 0 for a fresh enemy), so the enemy is dead on the 32nd update after the
// killing hit. While the hit flash lasts, the hit animation is shown and the dying one
// advances underneath.
void Enemy::updateLook() {
    if (status == STATUS_DYING) {
        if (!dyingSoundPlayed) {
            Audio::playSample(SoundManager::getSample(SFX_METEOR_DESTROYED), 255, 0, 2000, 0);
            dyingSoundPlayed = true;
        }
        currentAnimation = dyingAnimation;
        if (dyingAnimation->isLastAnimationFrame()) {
            status = STATUS_DEAD;
        }
    }
    if (status != STATUS_DEAD) {
        currentAnimation->animate();
        const int frame = currentAnimation->getCurrentAnimationFrameNumber();
        if (isRecovering()) {
            currentAnimation = hitAnimation;
            hitAnimation->setCurrentAnimationFrameNumber(frame);
        } else if (status != STATUS_DYING) {
            currentAnimation = flyingAnimation;
            flyingAnimation->setCurrentAnimationFrameNumber(frame);
        }
    }
    recover();
}

void Enemy::drawCurrentFrame() {
    BITMAP* frame = currentAnimation->getCurrentAnimationFrame();
    if (frame) {
        draw_sprite(GameManager::buffer, frame, x, y);
    }
}
