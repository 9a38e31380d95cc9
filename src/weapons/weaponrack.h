#pragma once

#include <map>
#include <memory>

#include "weapons/weapon.h"

// The weapons one carrier holds, at most one per type, and the one selected. The rack owns
// its weapons (they are never shared) and they go with it.
class WeaponRack {
  public:
    // Sets the weapon's side, then stores it unless its type is taken: the first weapon of a
    // type stays. Hands back the weapon it refused, null when it stored it (or was given
    // none).
    [[nodiscard]] std::unique_ptr<Weapon> add(WeaponTypes type, std::unique_ptr<Weapon> weapon,
                                              bool hostile);
    // Selects the weapon stored under the type and places it at (x, y); a type without a
    // weapon leaves the selection unchanged.
    void select(WeaponTypes type, int x, int y);
    Weapon* current() const { return currentWeapon; }
    // The stored weapon of a type, or null.
    Weapon* get(WeaponTypes type) const;

    // These forward to the selected weapon and do nothing without one.
    void fullCharge();
    void upgrade();
    void fire(int angle);
    // Facing left fires at FIRE_ANGLE_LEFT, facing right at FIRE_ANGLE_RIGHT; any other
    // facing holds fire.
    void fireFacing(int direction);

  private:
    // Points into `weapons`.
    Weapon* currentWeapon = nullptr;
    std::map<WeaponTypes, std::unique_ptr<Weapon>> weapons;
};
