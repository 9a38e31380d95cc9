/*
 * Animates a pickup and drifts it left each update, while a separate flag records whether it still
 * counts.
 */
#include "sprites/powerup.h"

#include "resources/bitmapmanager.h"
#include "shell/gamemanager.h"
#include "sprites/animation.h"

std::vector<std::unique_ptr<PowerUp>> PowerUp::powerUpPool;

PowerUp::PowerUp(int initialX, int initialY, int initialHeight, int initialWidth, int initialSpeed,
                 bool initialActive)
    : active(initialActive),
      animation(std::make_unique<Animation>(BitmapManager::getBitmap(BMP_POWER_UP), 10, 4,
                                            EXTRACT_HORIZONTAL)) {
    // Width goes first here although the constructor receives height first; swapping them would
    // turn the box on its side.
    setBoxAndSpeed(initialX, initialY, initialWidth, initialHeight, initialSpeed);
    currentAnimation = animation.get();
}

void PowerUp::update() {
    currentAnimation->animate();
    move(x - speed, y);
}

void PowerUp::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

void PowerUp::draw() {
    drawFrame(currentAnimation);
}

bool PowerUp::isActive() const {
    return active;
}

void PowerUp::makeInactive() {
    // Neither update nor draw tests this flag, so callers must check isActive themselves.
    active = false;
}
