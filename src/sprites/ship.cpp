#include "sprites/ship.h"

#include "resources/bitmapmanager.h"
#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "sprites/animation.h"
#include "sprites/destructible.h"

Ship::Ship(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
           int initialRecoveryRate, int initialRecoveryCounter, Status initialStatus,
           int initialLife)
    : RackCarrier(*this, false, FACING_AHEAD), life(initialLife),
      recoveryCounter(initialRecoveryCounter), recoveryRate(initialRecoveryRate),
      flyingAnimation(std::make_unique<Animation>(BitmapManager::getBitmap(BMP_SHIP), 10, 4,
                                                  EXTRACT_HORIZONTAL)),
      explosionAnimation(std::make_unique<Animation>(BitmapManager::getBitmap(BMP_EXPLOSION),
                                                     EXPLOSION_TICKS / 4, 4, EXTRACT_HORIZONTAL)) {
    setBoxAndSpeed(initialX, initialY, initialWidth, initialHeight, initialSpeed);
    this->status = initialStatus;
    currentAnimation = flyingAnimation.get();
}

void Ship::update() {
    if (status == STATUS_DEAD) {
        return;
    }
    currentAnimation->animate();
    if (status == STATUS_DYING) {
        if (++explosionTicks >= EXPLOSION_TICKS) {
            status = STATUS_DEAD;
        }
        return;
    }
    carryWeapon();
    recover();
}

void Ship::destroy() {
    if (isDestroyed()) {
        return;
    }
    status = STATUS_DYING;
    currentAnimation = explosionAnimation.get();
    Audio::playEffect(SoundManager::getSample(SFX_METEOR_DESTROYED));
}

void Ship::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

// Blinks while recovering: with 1000 after a hit and 15 off a tick the counter changes
// parity every tick, so the ship shows on every other tick. The explosion's frames are
// smaller than the ship and are drawn stretched over it.
void Ship::draw() {
    if (status == STATUS_DEAD) {
        return;
    }
    if (status == STATUS_DYING) {
        if (BITMAP* frame = explosionAnimation->getCurrentAnimationFrame()) {
            stretch_sprite(GameManager::buffer, frame, x + (width - EXPLOSION_SIZE) / 2,
                           y + (height - EXPLOSION_SIZE) / 2, EXPLOSION_SIZE, EXPLOSION_SIZE);
        }
        return;
    }
    if (recoveryCounter % 2 != 0) {
        return;
    }
    drawFrame(currentAnimation);
}

// The base overlap rule, except that the other box must reach SAFE_TOP_BAND rows below the
// ship's top edge.
bool Ship::collides(const Sprite* other) const {
    return overlaps(other->x, other->y, other->width, other->height, SAFE_TOP_BAND);
}

void Ship::setLife(int newLife) {
    this->life = newLife;
}

void Ship::takeDamage(int damage) {
    life -= damage;
    recoveryCounter = RECOVERY_AFTER_HIT;
}

void Ship::recover() {
    countDownRecovery(recoveryCounter, recoveryRate);
}
