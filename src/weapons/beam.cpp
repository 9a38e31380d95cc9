#include "weapons/beam.h"

#include "resources/bitmapmanager.h"
#include "sprites/animation.h"

Beam::Beam(int x, int y, int width, int height, int speed, int power, bool active, bool fired,
           int angle, bool hostile)
    : Projectile(x, y, width, height, speed, power, active, fired, angle, hostile),
      animation(new Animation(BitmapManager::getBitmap(BMP_BEAM), 1, 1, EXTRACT_HORIZONTAL)) {
    if (hostile) {
        this->power *= 20;
    }
}

Beam::~Beam() {
    delete animation;
}

void Beam::update() {
    fly(animation);
}

void Beam::move(int x, int y) {
    this->x = x;
    this->y = y;
}

void Beam::draw() {
    drawFrame(animation);
}
