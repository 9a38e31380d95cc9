#include "sprites/ship.h"

#include "resources/bitmapmanager.h"
#include "shell/gamemanager.h"
#include "sprites/animation.h"
#include "sprites/destructible.h"

Ship::Ship(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
           int initialRecoveryRate, int initialRecoveryCounter, Status initialStatus,
           int initialLife)
    : RackCarrier(*this, false, FACING_AHEAD), life(initialLife),
      recoveryCounter(initialRecoveryCounter), recoveryRate(initialRecoveryRate),
      flyingAnimation(std::make_unique<Animation>(BitmapManager::getBitmap(BMP_SHIP), 10, 4,
                                                  EXTRACT_HORIZONTAL)) {
    setBoxAndSpeed(initialX, initialY, initialWidth, initialHeight, initialSpeed);
    this->status = initialStatus;
    currentAnimation = flyingAnimation.get();
}

void Ship::update() {
    currentAnimation->animate();
    carryWeapon();
    recover();
}

void Ship::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

// Blinks while recovering: with 1000 after a hit and 15 off a tick the counter changes
// parity every tick, so the ship shows on every other tick.
void Ship::draw() {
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
