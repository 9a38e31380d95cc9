#include "weapons/weaponfactory.h"

#include "weapons/viperbeam.h"
#include "weapons/vulcangun.h"

Weapon* WeaponFactory::getWeapon(WeaponTypes type) {
    // x, y, width, height, fireRate, weaponLevel
    if (type == WEAPON_VIPER_BEAM) {
        return new ViperBeam(0, 0, 100, 100, 1, 1);
    }
    // The vulcan gun, and the fallback for any value outside WeaponTypes.
    return new VulcanGun(0, 0, 100, 100, 10, 1);
}
