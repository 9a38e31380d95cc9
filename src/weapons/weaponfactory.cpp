#include "weapons/weaponfactory.h"

#include "weapons/viperbeam.h"
#include "weapons/vulcangun.h"

std::unique_ptr<Weapon> WeaponFactory::getWeapon(WeaponTypes type) {
    // x, y, width, height, fireRate, weaponLevel
    if (type == WEAPON_VIPER_BEAM) {
        return std::make_unique<ViperBeam>(0, 0, 100, 100, 1, 1);
    }
    // The vulcan gun, and the fallback for any value outside WeaponTypes.
    return std::make_unique<VulcanGun>(0, 0, 100, 100, 10, 1);
}
