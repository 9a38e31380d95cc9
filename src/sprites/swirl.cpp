#include "sprites/swirl.h"

#include "weapons/weaponfactory.h"
#include "world/action.h"

Swirl::Swirl(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
             Status initialStatus, int initialLife, int initialRecoveryRate)
    : Enemy(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialStatus,
            initialLife, initialRecoveryRate, BMP_SWIRL_FLYING, BMP_SWIRL_HIT, BMP_EXPLOSION) {
    direction = DIRECTION_LEFT;
    addWeapon(WEAPON_VULCAN_GUN, WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    setCurrentWeapon(WEAPON_VULCAN_GUN);
}

Swirl::~Swirl() = default;

// Movement, gun placement, recharging and firing all belong to the action; a dying swirl
// stops where it is.
void Swirl::update() {
    updateLook();
    if (action && status != STATUS_DYING && status != STATUS_DEAD) {
        action->performAction();
    }
}

void Swirl::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

void Swirl::draw() {
    drawFrame(currentAnimation);
}

void Swirl::addWeapon(WeaponTypes type, Weapon* weapon) {
    weapons.add(type, weapon, true);
}

void Swirl::setCurrentWeapon(WeaponTypes type) {
    // At the top of the nose; the update moves it to the middle of the edge.
    weapons.select(type, x + width, y);
}

Weapon* Swirl::getCurrentWeapon() {
    return weapons.current();
}

void Swirl::fullChargeWeapon() {
    weapons.fullCharge();
}

void Swirl::fireWeapon() {
    weapons.fireFacing(direction);
}

void Swirl::upgradeWeapon() {
    weapons.upgrade();
}
