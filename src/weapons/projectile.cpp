#include "weapons/projectile.h"

#include "shell/gamemanager.h"
#include "sprites/animation.h"

namespace {

// Nearest integer, halves upwards (towards +infinity, so -0.5 gives 0). The shift of a
// negative value is arithmetic in C++20, i.e. a floor.
int roundHalfUp(fixed value) {
    return (value + 0x8000) >> 16;
}

} // namespace

Projectile::Projectile(int x, int y, int width, int height, int speed, int power, bool active,
                       bool fired, int angle, bool hostile)
    : power(power), active(active), fired(fired), angle(angle), hostile(hostile) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    this->speed = speed;
}

bool Projectile::isFired() {
    return fired;
}

bool Projectile::isActive() {
    return active;
}

void Projectile::makeInactive() {
    active = false;
}

bool Projectile::isHostile() {
    return hostile;
}

int Projectile::getPower() {
    return power;
}

int Projectile::headingX(int angle) {
    return roundHalfUp(fixcos(itofix(angle)));
}

int Projectile::headingY(int angle) {
    return roundHalfUp(fixsin(itofix(angle)));
}

void Projectile::fly(Animation* animation) {
    if (x >= GameManager::screenWidth()) {
        return;
    }
    move(x + headingX(angle) * speed, y + headingY(angle) * speed);
    animation->animate();
}
