/*
 * Builds the beam on top of AnimatedProjectile, which does the flying and drawing, so only the
 * picture and the hostile damage are settled here.
 */
#include "weapons/beam.h"

#include "resources/bitmapmanager.h"

Beam::Beam(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
           int initialPower, bool initialActive, bool initialFired, int initialAngle,
           bool initialHostile)
    : AnimatedProjectile(initialX, initialY, initialWidth, initialHeight, initialSpeed,
                         initialPower, initialActive, initialFired, initialAngle, initialHostile,
                         std::make_unique<Animation>(BitmapManager::getBitmap(BMP_BEAM), 1, 1,
                                                     EXTRACT_HORIZONTAL)) {
    // The factory's power of 1 becomes 20 when hostile and stays 1 otherwise.
    if (initialHostile) {
        this->power *= 20;
    }
}
