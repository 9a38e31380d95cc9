#include "sprites/swirl.h"

#include "weapons/weaponfactory.h"
#include "world/action.h"

Swirl::Swirl(int x, int y, int width, int height, int speed, Status status, int life,
             int recoveryRate)
    : Enemy(x, y, width, height, speed, status, life, recoveryRate, BMP_SWIRL_FLYING, BMP_SWIRL_HIT,
            BMP_EXPLOSION) {
    direction = DIRECTION_LEFT;
    addWeapon(WEAPON_VULCAN_GUN, WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    setCurrentWeapon(WEAPON_VULCAN_GUN);
}

Swirl::~Swirl() {
    for (auto& entry : weapons) {
        delete entry.second;
    }
}

// Movement, gun placement, recharging and firing all belong to the action; a dying swirl
// stops where it is.
void Swirl::update() {
    updateLook();
    if (action && status != STATUS_DYING && status != STATUS_DEAD) {
        action->performAction();
    }
}

void Swirl::move(int x, int y) {
    this->x = x;
    this->y = y;
}

void Swirl::draw() {
    drawCurrentFrame();
}

void Swirl::addWeapon(WeaponTypes type, Weapon* weapon) {
    if (!weapon) {
        return;
    }
    weapon->setHostile(true);
    weapons.insert({type, weapon});
}

void Swirl::setCurrentWeapon(WeaponTypes type) {
    auto found = weapons.find(type);
    if (found == weapons.end()) {
        return;
    }
    currentWeapon = found->second;
    currentWeapon->dragWeapon(x + width, y);
}

Weapon* Swirl::getCurrentWeapon() {
    return currentWeapon;
}

void Swirl::fullChargeWeapon() {
    if (currentWeapon) {
        currentWeapon->fullCharge();
    }
}

// Facing left fires at angle 145, facing right at 0; any other facing holds fire.
void Swirl::fireWeapon() {
    if (!currentWeapon) {
        return;
    }
    if (direction == DIRECTION_LEFT) {
        currentWeapon->fire(145);
    } else if (direction == DIRECTION_RIGHT) {
        currentWeapon->fire(0);
    }
}

void Swirl::upgradeWeapon() {
    if (currentWeapon) {
        currentWeapon->incrementWeaponLevel();
    }
}
