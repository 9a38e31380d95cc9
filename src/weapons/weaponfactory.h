#pragma once

#include <memory>

#include "weapons/weapon.h"

// Makes ready weapons: level 1, charged, not hostile, at (0, 0) until the carrier drags them.
class WeaponFactory {
  public:
    // The caller owns the weapon and hands it to a carrier. An unknown type gets a vulcan
    // gun with the vulcan gun's settings.
    static std::unique_ptr<Weapon> getWeapon(WeaponTypes type);

  private:
    WeaponFactory() = delete;
};
