#include "sprites/powerup.h"

#include "resources/bitmapmanager.h"
#include "shell/gamemanager.h"
#include "sprites/animation.h"

std::vector<PowerUp*> PowerUp::powerUpPool;

PowerUp::PowerUp(int x, int y, int height, int width, int speed, bool active) : active(active) {
    this->x = x;
    this->y = y;
    this->height = height;
    this->width = width;
    this->speed = speed;
    animation = new Animation(BitmapManager::getBitmap(BMP_POWER_UP), 10, 4, EXTRACT_HORIZONTAL);
    currentAnimation = animation;
}

PowerUp::~PowerUp() {
    delete animation;
}

void PowerUp::update() {
    currentAnimation->animate();
    move(x - speed, y);
}

void PowerUp::move(int x, int y) {
    this->x = x;
    this->y = y;
}

void PowerUp::draw() {
    drawFrame(currentAnimation);
}

bool PowerUp::isActive() {
    return active;
}

void PowerUp::makeInactive() {
    active = false;
}
