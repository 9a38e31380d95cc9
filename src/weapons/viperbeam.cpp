/*
 * Turns a fire call into beams whose start shifts with a stepping offset, so that repeated calls
 * leave from different heights. The level picks the pattern, the base class launches it, and the
 * charge set afterwards blocks further shots until recharge() has counted it down.
 */
#include "weapons/viperbeam.h"

#include "resources/soundmanager.h"
#include "shell/audio.h"

ViperBeam::ViperBeam(int initialX, int initialY, int initialWidth, int initialHeight,
                     int initialFireRate, int initialWeaponLevel)
    : Weapon(initialX, initialY, initialWidth, initialHeight, initialFireRate, initialWeaponLevel) {
}

void ViperBeam::fire(int angle) {
    // A level outside 1 to 3, such as the 0 left by the argument-less constructor, costs neither
    // charge nor sound.
    if (charge <= 0 && weaponLevel >= 1 && weaponLevel <= 3) {
        const int d = WOBBLE_OFFSETS[wobbleIndex];
        const int upwards = angle == FIRE_ANGLE_RIGHT ? 215 : 160;
        const int downwards = angle == FIRE_ANGLE_RIGHT ? 35 : 90;
        const Shot single[] = {{angle, 0, -d}};
        // With d = 5 the beams start at y + 20 and y - 20, with d = -5 at y + 10 and y - 10, so
        // the gap between them swings from 40 to 20.
        const Shot pair[] = {{angle, 0, d + 15}, {angle, 0, -d - 15}};
        const Shot fan[] = {
            {upwards, -d, -15}, {angle, 0, d + 15}, {angle, 0, -d - 15}, {downwards, -d, 15}};
        std::span<const Shot> pattern;
        if (weaponLevel == 1) {
            pattern = single;
        } else if (weaponLevel == 2) {
            pattern = pair;
        } else if (angle == FIRE_ANGLE_RIGHT || angle == FIRE_ANGLE_LEFT) {
            // Any other angle has no fan: nothing flies, but the charge and the sound follow.
            pattern = fan;
        }
        launch(PROJECTILE_BEAM, pattern);
        charge = fireRate;
        Audio::playEffect(SoundManager::getSample(SFX_BEAM));
    }
    // The wobble steps on every call, blocked ones included.
    ++wobbleIndex;
    if (wobbleIndex == WOBBLE_ENTRIES) {
        wobbleIndex = 0;
    }
}

const char* ViperBeam::getWeaponName() const {
    return "Viper Beam";
}
