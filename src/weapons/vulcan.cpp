#include "weapons/vulcan.h"

#include "resources/bitmapmanager.h"
#include "sprites/animation.h"

Vulcan::Vulcan(int x, int y, int width, int height, int speed, int power, bool active, bool fired,
               int angle, bool hostile)
    : Projectile(x, y, width, height, speed, power, active, fired, angle, hostile),
      animation(new Animation(BitmapManager::getBitmap(BMP_VULCAN), 5, 4, EXTRACT_HORIZONTAL)) {}

Vulcan::~Vulcan() {
    delete animation;
}

void Vulcan::update() {
    fly(animation);
}

void Vulcan::move(int x, int y) {
    this->x = x;
    this->y = y;
}

void Vulcan::draw() {
    drawFrame(animation);
}
