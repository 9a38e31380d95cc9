#include "weapons/weaponrack.h"

#include "sprites/sprite.h"

WeaponRack::~WeaponRack() {
    for (auto& entry : weapons) {
        delete entry.second;
    }
}

void WeaponRack::add(WeaponTypes type, Weapon* weapon, bool hostile) {
    if (!weapon) {
        return;
    }
    weapon->setHostile(hostile);
    weapons.insert({type, weapon});
}

void WeaponRack::select(WeaponTypes type, int x, int y) {
    auto found = weapons.find(type);
    if (found == weapons.end()) {
        return;
    }
    currentWeapon = found->second;
    currentWeapon->dragWeapon(x, y);
}

Weapon* WeaponRack::get(WeaponTypes type) const {
    auto found = weapons.find(type);
    return found == weapons.end() ? nullptr : found->second;
}

void WeaponRack::fullCharge() {
    if (currentWeapon) {
        currentWeapon->fullCharge();
    }
}

void WeaponRack::upgrade() {
    if (currentWeapon) {
        currentWeapon->incrementWeaponLevel();
    }
}

void WeaponRack::fire(int angle) {
    if (currentWeapon) {
        currentWeapon->fire(angle);
    }
}

void WeaponRack::fireFacing(int direction) {
    if (direction == DIRECTION_LEFT) {
        fire(FIRE_ANGLE_LEFT);
    } else if (direction == DIRECTION_RIGHT) {
        fire(FIRE_ANGLE_RIGHT);
    }
}
