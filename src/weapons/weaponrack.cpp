/*
 * Stores weapons by type and passes commands to the selected one. Adding a weapon does not select
 * it, so until select() finds a stored type, firing, charging and upgrading do nothing.
 */
#include "weapons/weaponrack.h"

#include "sprites/sprite.h"

std::unique_ptr<Weapon> WeaponRack::add(WeaponTypes type, std::unique_ptr<Weapon> weapon,
                                        bool hostile) {
    if (!weapon) {
        return nullptr;
    }
    // Set before the type is checked, so a refused weapon goes back with its side changed too.
    weapon->setHostile(hostile);
    if (weapons.contains(type)) {
        return weapon;
    }
    weapons.emplace(type, std::move(weapon));
    return nullptr;
}

void WeaponRack::select(WeaponTypes type, int x, int y) {
    auto found = weapons.find(type);
    if (found == weapons.end()) {
        return;
    }
    // This pointer stays valid as more weapons are added: the map owns them through unique_ptr,
    // and no method here removes or replaces an entry.
    currentWeapon = found->second.get();
    currentWeapon->dragWeapon(x, y);
}

Weapon* WeaponRack::get(WeaponTypes type) const {
    auto found = weapons.find(type);
    return found == weapons.end() ? nullptr : found->second.get();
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
