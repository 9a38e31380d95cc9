#pragma once

#include "weapons/weapon.h"

// The weapon side of a sprite that carries weapons; it comes second after Sprite in the
// carrier's bases. A carrier owns the weapons added to it and deletes them with itself.
class WeaponCarrier {
  public:
    virtual ~WeaponCarrier() = default;
    // Sets the weapon's side, then keeps it under its type unless one is there already.
    virtual void addWeapon(WeaponTypes type, Weapon* weapon) = 0;
    virtual void setCurrentWeapon(WeaponTypes type) = 0;
    virtual Weapon* getCurrentWeapon() = 0;
    virtual void fullChargeWeapon() = 0;
    virtual void fireWeapon() = 0;
    virtual void upgradeWeapon() = 0;
};
