#include "sprites/ship.h"

#include "resources/bitmapmanager.h"
#include "shell/gamemanager.h"
#include "sprites/animation.h"

Ship::Ship(int x, int y, int width, int height, int speed, int recoveryRate, int recoveryCounter,
           Status status, int life)
    : life(life), recoveryCounter(recoveryCounter), recoveryRate(recoveryRate) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    this->speed = speed;
    this->status = status;
    flyingAnimation = new Animation(BitmapManager::getBitmap(BMP_SHIP), 10, 4, EXTRACT_HORIZONTAL);
    currentAnimation = flyingAnimation;
}

Ship::~Ship() {
    for (auto& entry : weapons) {
        delete entry.second;
    }
    delete flyingAnimation;
}

void Ship::update() {
    currentAnimation->animate();
    if (currentWeapon) {
        currentWeapon->dragWeapon(x + width, y + height / 2);
        currentWeapon->recharge();
    }
    recover();
}

void Ship::move(int x, int y) {
    this->x = x;
    this->y = y;
}

// Blinks while recovering: with 1000 after a hit and 15 off a tick the counter changes
// parity every tick, so the ship shows on every other tick.
void Ship::draw() {
    if (recoveryCounter % 2 != 0) {
        return;
    }
    BITMAP* frame = currentAnimation->getCurrentAnimationFrame();
    if (frame) {
        draw_sprite(GameManager::buffer, frame, x, y);
    }
}

// The base overlap rule, except that the other box must reach SAFE_TOP_BAND rows below the
// ship's top edge.
bool Ship::collides(Sprite* other) {
    const int a = other->x;
    const int b = other->y;
    const int c = other->width;
    const int d = other->height;
    if (x + width < a) {
        return false;
    }
    if (a + c < x) {
        return false;
    }
    if (y + height < b) {
        return false;
    }
    if (b + d < y + SAFE_TOP_BAND) {
        return false;
    }
    return true;
}

void Ship::addWeapon(WeaponTypes type, Weapon* weapon) {
    if (!weapon) {
        return;
    }
    weapon->setHostile(false);
    weapons.insert({type, weapon});
}

// Places the weapon at the top of the nose; update then moves it to the middle.
void Ship::setCurrentWeapon(WeaponTypes type) {
    auto found = weapons.find(type);
    if (found == weapons.end()) {
        return;
    }
    currentWeapon = found->second;
    currentWeapon->dragWeapon(x + width, y);
}

Weapon* Ship::getCurrentWeapon() {
    return currentWeapon;
}

void Ship::fullChargeWeapon() {
    if (currentWeapon) {
        currentWeapon->fullCharge();
    }
}

void Ship::fireWeapon() {
    if (currentWeapon) {
        currentWeapon->fire(0);
    }
}

void Ship::upgradeWeapon() {
    if (currentWeapon) {
        currentWeapon->incrementWeaponLevel();
    }
}

void Ship::setLife(int life) {
    this->life = life;
}

void Ship::takeDamage(int damage) {
    life -= damage;
    recoveryCounter = RECOVERY_AFTER_HIT;
}

void Ship::recover() {
    if (recoveryCounter > 0) {
        recoveryCounter -= recoveryRate;
        if (recoveryCounter < 0) {
            recoveryCounter = 0;
        }
    }
}
