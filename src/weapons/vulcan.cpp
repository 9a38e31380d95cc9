#include "weapons/vulcan.h"

#include "resources/bitmapmanager.h"
#include "sprites/animation.h"

Vulcan::Vulcan(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
               int initialPower, bool initialActive, bool initialFired, int initialAngle,
               bool initialHostile)
    : Projectile(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialPower,
                 initialActive, initialFired, initialAngle, initialHostile),
      animation(std::make_unique<Animation>(BitmapManager::getBitmap(BMP_VULCAN), 5, 4,
                                            EXTRACT_HORIZONTAL)) {}

void Vulcan::update() {
    fly(animation.get());
}

void Vulcan::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

void Vulcan::draw() {
    drawFrame(animation.get());
}
