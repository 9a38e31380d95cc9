#include "weapons/beam.h"

#include "resources/bitmapmanager.h"
#include "sprites/animation.h"

Beam::Beam(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
           int initialPower, bool initialActive, bool initialFired, int initialAngle,
           bool initialHostile)
    : Projectile(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialPower,
                 initialActive, initialFired, initialAngle, initialHostile),
      animation(std::make_unique<Animation>(BitmapManager::getBitmap(BMP_BEAM), 1, 1,
                                            EXTRACT_HORIZONTAL)) {
    if (initialHostile) {
        this->power *= 20;
    }
}

void Beam::update() {
    fly(animation.get());
}

void Beam::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

void Beam::draw() {
    drawFrame(animation.get());
}
