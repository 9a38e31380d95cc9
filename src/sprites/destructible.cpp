/*
 * Carries a sprite from alive through dying to dead. A hit lowers life and starts the recovery
 * counter, and the look update then picks the animation and advances the status. Derived classes
 * call recover and runAction from their own update.
 */
#include "sprites/destructible.h"

#include "resources/soundmanager.h"
#include "shell/audio.h"

void countDownRecovery(int& counter, int rate) {
    // A counter of 2 with rate 3 reaches -1 and is set to 0; a rate of 0 would leave it recovering
    // for good.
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
    : normalAnimation(std::make_unique<Animation>(BitmapManager::getBitmap(normalSheet), 10, 4,
                                                  EXTRACT_HORIZONTAL)),
      hitAnimation(std::make_unique<Animation>(BitmapManager::getBitmap(hitSheet), 10, 4,
                                               EXTRACT_HORIZONTAL)),
      dyingAnimation(std::make_unique<Animation>(BitmapManager::getBitmap(dyingSheet), 10, 4,
                                                 EXTRACT_HORIZONTAL)),
      recoveryRate(initialRecoveryRate), life(initialLife) {
    setBoxAndSpeed(initialX, initialY, initialWidth, initialHeight, initialSpeed);
    this->status = initialStatus;
    currentAnimation = normalAnimation.get();
}

void Destructible::recover() {
    countDownRecovery(recoveryCounter, recoveryRate);
}

void Destructible::hurt(int damage) {
    life -= damage;
    // Set rather than added, so hits during a flash restart it instead of lengthening it.
    recoveryCounter = RECOVERY_AFTER_HIT;
    if (life <= 0) {
        status = STATUS_DYING;
    }
}

void Destructible::adoptAction(Action* newAction) {
    // Resetting to the pointer already held would delete the action and keep a dangling pointer to
    // it.
    if (action.get() != newAction) {
        action.reset(newAction);
    }
}

void Destructible::updateHitAndDyingLook() {
    if (status == STATUS_DYING) {
        if (!dyingSoundPlayed) {
            Audio::playEffect(SoundManager::getSample(SFX_METEOR_DESTROYED));
            dyingSoundPlayed = true;
        }
        // Repeated on every dying update, because the flash below may have made the hit animation
        // current; the dying frames go on advancing beneath it.
        currentAnimation = dyingAnimation.get();
        if (dyingAnimation->isLastAnimationFrame()) {
            status = STATUS_DEAD;
        }
    }
    // Tested afresh because the block above may just have set dead; animating then would cycle the
    // last frame back to the first.
    if (status != STATUS_DEAD) {
        currentAnimation->animate();
        const int frame = currentAnimation->getCurrentAnimationFrameNumber();
        // Handing the frame number to the animation it came from changes nothing (it is
        // within that animation's frames): most ticks of most sprites skip it.
        Animation* const look = isRecovering()           ? hitAnimation.get()
                                : status != STATUS_DYING ? normalAnimation.get()
                                                         : nullptr;
        if (look && look != currentAnimation) {
            currentAnimation = look;
            look->setCurrentAnimationFrameNumber(frame);
        }
    }
}

void Destructible::runAction() {
    if (action && status != STATUS_DYING && status != STATUS_DEAD) {
        action->performAction();
    }
}
