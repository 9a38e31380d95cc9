#include "weapons/vulcangun.h"

#include "resources/soundmanager.h"
#include "shell/audio.h"

VulcanGun::VulcanGun(int initialX, int initialY, int initialWidth, int initialHeight,
                     int initialFireRate, int initialWeaponLevel)
    : Weapon(initialX, initialY, initialWidth, initialHeight, initialFireRate, initialWeaponLevel) {
}

void VulcanGun::fire(int angle) {
    if (charge > 0) {
        return;
    }
    // Only the carriers' two angles have a fan; any other angle fires nothing at level 2 but
    // still costs a charge and a sound.
    static constexpr Shot FAN_RIGHT[] = {{35, 0, 20}, {FIRE_ANGLE_RIGHT, 0, 0}, {215, 0, -10}};
    static constexpr Shot FAN_LEFT[] = {{90, 0, 20}, {FIRE_ANGLE_LEFT, 0, 0}, {160, 0, -10}};
    const Shot single[] = {{angle, 0, 0}};
    // The outer four keep their angles whatever the facing; only the middle pair follows.
    const Shot ring[] = {{90, -20, 20},  {35, 0, 20},   {angle, 10, 10},
                         {angle, 10, 0}, {230, 0, -10}, {160, -20, -10}};
    std::span<const Shot> pattern;
    switch (weaponLevel) {
    case 1:
        pattern = single;
        break;
    case 2:
        if (angle == FIRE_ANGLE_RIGHT) {
            pattern = FAN_RIGHT;
        } else if (angle == FIRE_ANGLE_LEFT) {
            pattern = FAN_LEFT;
        }
        break;
    case 3:
        pattern = ring;
        break;
    default:
        return;
    }
    launch(PROJECTILE_VULCAN, pattern);
    charge = fireRate;
    Audio::playEffect(SoundManager::getSample(SFX_VULCAN));
}

const char* VulcanGun::getWeaponName() const {
    return "Vulcan Gun";
}
