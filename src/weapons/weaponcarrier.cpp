/*
 * Joins a sprite's position and facing to its rack of weapons: the rack stores and selects, and
 * this part supplies side, place and firing angle. Firing neither moves nor recharges the weapon;
 * carryWeapon() does both.
 */
#include "weapons/weaponcarrier.h"

#include "sprites/sprite.h"

RackCarrier::RackCarrier(const Sprite& carrierSprite, bool hostileSide, Facing facingRule)
    : body(carrierSprite), hostile(hostileSide), facing(facingRule) {}

std::unique_ptr<Weapon> RackCarrier::addWeapon(WeaponTypes type, std::unique_ptr<Weapon> weapon) {
    return weapons.add(type, std::move(weapon), hostile);
}

void RackCarrier::setCurrentWeapon(WeaponTypes type) {
    weapons.select(type, body.x + body.width, body.y);
}

Weapon* RackCarrier::getCurrentWeapon() {
    return weapons.current();
}

Weapon* RackCarrier::getWeapon(WeaponTypes type) const {
    return weapons.get(type);
}

void RackCarrier::fullChargeWeapon() {
    weapons.fullCharge();
}

void RackCarrier::fireWeapon() {
    if (facing == FACING_AHEAD) {
        weapons.fire(FIRE_ANGLE_RIGHT);
    } else {
        weapons.fireFacing(body.direction);
    }
}

void RackCarrier::upgradeWeapon() {
    weapons.upgrade();
}

void RackCarrier::carryWeapon() {
    if (Weapon* weapon = weapons.current()) {
        // For a sprite at (100, 60) sized 40 by 20 this gives (140, 70), whereas
        // setCurrentWeapon() puts the weapon at (140, 60).
        weapon->dragWeapon(body.x + body.width, body.y + body.height / 2);
        weapon->recharge();
    }
}
