/*
 * Applies the hit and dying steps to a sprite passed in, with the animations and sound flag held
 * by the caller. The flag must persist between calls, or the dying sound would repeat.
 */
#include "sprites/lifecycle.h"

#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "sprites/animation.h"
#include "sprites/sprite.h"

void countDownRecovery(int& counter, int rate) {
    if (counter > 0) {
        counter -= rate;
        if (counter < 0) {
            counter = 0;
        }
    }
}

void updateHitAndDyingLook(Sprite& sprite, Animation* normal, Animation* hit, Animation* dying,
                           bool recovering, bool& dyingSoundPlayed) {
    if (sprite.status == STATUS_DYING) {
        if (!dyingSoundPlayed) {
            Audio::playEffect(SoundManager::getSample(SFX_METEOR_DESTROYED));
            dyingSoundPlayed = true;
        }
        sprite.currentAnimation = dying;
        if (dying->isLastAnimationFrame()) {
            sprite.status = STATUS_DEAD;
        }
    }
    if (sprite.status != STATUS_DEAD) {
        sprite.currentAnimation->animate();
        const int frame = sprite.currentAnimation->getCurrentAnimationFrameNumber();
        // Recovery is tested before dying, so a killing hit still flashes; once it ends, a dying
        // sprite matches neither branch and keeps the dying animation.
        if (recovering) {
            sprite.currentAnimation = hit;
            hit->setCurrentAnimationFrameNumber(frame);
        } else if (sprite.status != STATUS_DYING) {
            sprite.currentAnimation = normal;
            normal->setCurrentAnimationFrameNumber(frame);
        }
    }
}
