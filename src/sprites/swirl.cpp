#include "sprites/swirl.h"

#include "weapons/weaponfactory.h"

Swirl::Swirl(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
             Status initialStatus, int initialLife, int initialRecoveryRate)
    : Enemy(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialStatus,
            initialLife, initialRecoveryRate, BMP_SWIRL_FLYING, BMP_SWIRL_HIT, BMP_EXPLOSION),
      RackCarrier(*this, true, FACING_DIRECTION) {
    direction = DIRECTION_LEFT;
    addWeapon(WEAPON_VULCAN_GUN, WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    setCurrentWeapon(WEAPON_VULCAN_GUN);
}

// Movement, gun placement, recharging and firing all belong to the action; a dying swirl
// stops where it is.
void Swirl::update() {
    updateLook();
    runAction();
}

void Swirl::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

void Swirl::draw() {
    drawFrame(currentAnimation);
}
