/*
 * Picks the shot's sheet by the side it fights for and hands the base class a newly made animation
 * over it; the flight values pass through unchanged.
 */
#include "weapons/vulcan.h"

#include "resources/bitmapmanager.h"

Vulcan::Vulcan(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
               int initialPower, bool initialActive, bool initialFired, int initialAngle,
               bool initialHostile)
    : AnimatedProjectile(
          initialX, initialY, initialWidth, initialHeight, initialSpeed, initialPower,
          initialActive, initialFired, initialAngle, initialHostile,
          std::make_unique<Animation>(
              BitmapManager::getBitmap(initialHostile ? BMP_HOSTILE_VULCAN : BMP_VULCAN), 5, 4,
              EXTRACT_HORIZONTAL)) {}
