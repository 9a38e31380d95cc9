/*
 * Keeps a shot's state and moves it. An animated shot's update goes through fly(), which turns the
 * angle into a step, passes the new position to the virtual move() and advances the animation that
 * draw() then shows. makeInactive() only clears a flag and deletes nothing.
 */
#include "weapons/projectile.h"

#include "shell/gamemanager.h"
#include "sprites/animation.h"

namespace {

// Nearest integer, halves upwards (towards +infinity, so -0.5 gives 0). The shift of a
// negative value is arithmetic in C++20, i.e. a floor.
int roundHalfUp(fixed value) {
    // For 0.707, 46341 + 32768 = 79109 shifts down to 1; for -0.707, -13573 floors to -1, where a
    // division would give 0.
    return (value + 0x8000) >> 16;
}

} // namespace

Projectile::Projectile(int initialX, int initialY, int initialWidth, int initialHeight,
                       int initialSpeed, int initialPower, bool initialActive, bool initialFired,
                       int initialAngle, bool initialHostile)
    : power(initialPower), active(initialActive), fired(initialFired), angle(initialAngle),
      hostile(initialHostile) {
    setBoxAndSpeed(initialX, initialY, initialWidth, initialHeight, initialSpeed);
}

bool Projectile::isFired() const {
    return fired;
}

bool Projectile::isActive() const {
    return active;
}

void Projectile::makeInactive() {
    active = false;
}

bool Projectile::isHostile() const {
    return hostile;
}

int Projectile::getPower() const {
    return power;
}

// Allegro counts 256 angle units to a circle: 0 gives (1, 0), 64 gives (0, 1), which is down the
// screen, and 128 gives (-1, 0).
int Projectile::headingX(int angle) {
    return roundHalfUp(fixcos(itofix(angle)));
}

int Projectile::headingY(int angle) {
    return roundHalfUp(fixsin(itofix(angle)));
}

void Projectile::fly(Animation* animation) {
    if (x >= GameManager::GAME_WIDTH) {
        return;
    }
    // Speed applies to each axis in full, so speed 5 at angle 32 moves 5 right and 5 down.
    move(x + headingX(angle) * speed, y + headingY(angle) * speed);
    animation->animate();
}

AnimatedProjectile::AnimatedProjectile(int initialX, int initialY, int initialWidth,
                                       int initialHeight, int initialSpeed, int initialPower,
                                       bool initialActive, bool initialFired, int initialAngle,
                                       bool initialHostile, std::unique_ptr<Animation> frames)
    : Projectile(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialPower,
                 initialActive, initialFired, initialAngle, initialHostile),
      animation(std::move(frames)) {}

void AnimatedProjectile::update() {
    fly(animation.get());
}

void AnimatedProjectile::move(int newX, int newY) {
    x = newX;
    y = newY;
}

void AnimatedProjectile::draw() {
    drawFrame(animation.get());
}
