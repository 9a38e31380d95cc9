#include "sprites/destructible.h"

#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "sprites/animation.h"
#include "world/action.h"

void countDownRecovery(int& counter, int rate) {
    if (counter > 0) {
        counter -= rate;
        if (counter < 0) {
            counter = 0;
        }
    }
}

Destructible::Destructible(int initialX, int initialY, int initialWidth, int initialHeight,
                           int initialSpeed, Status initialStatus, int initialLife,
                           int initialRecoveryRate, BitmapKeys normalSheet, BitmapKeys hitSheet,
                           BitmapKeys dyingSheet)
    : recoveryRate(initialRecoveryRate), life(initialLife) {
    this->x = initialX;
    this->y = initialY;
    this->width = initialWidth;
    this->height = initialHeight;
    this->speed = initialSpeed;
    this->status = initialStatus;
    normalAnimation =
        new Animation(BitmapManager::getBitmap(normalSheet), 10, 4, EXTRACT_HORIZONTAL);
    hitAnimation = new Animation(BitmapManager::getBitmap(hitSheet), 10, 4, EXTRACT_HORIZONTAL);
    dyingAnimation = new Animation(BitmapManager::getBitmap(dyingSheet), 10, 4, EXTRACT_HORIZONTAL);
    currentAnimation = normalAnimation;
}

Destructible::~Destructible() {
    delete action;
    delete normalAnimation;
    delete hitAnimation;
    delete dyingAnimation;
}

void Destructible::recover() {
    countDownRecovery(recoveryCounter, recoveryRate);
}

void Destructible::hurt(int damage) {
    life -= damage;
    recoveryCounter = RECOVERY_AFTER_HIT;
    if (life <= 0) {
        status = STATUS_DYING;
    }
}

void Destructible::adoptAction(Action* newAction) {
    if (action != newAction) {
        delete action;
    }
    action = newAction;
}

void Destructible::updateHitAndDyingLook() {
    if (status == STATUS_DYING) {
        if (!dyingSoundPlayed) {
            Audio::playEffect(SoundManager::getSample(SFX_METEOR_DESTROYED));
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
            currentAnimation = normalAnimation;
            normalAnimation->setCurrentAnimationFrameNumber(frame);
        }
    }
}

void Destructible::runAction() {
    if (action && status != STATUS_DYING && status != STATUS_DEAD) {
        action->performAction();
    }
}
