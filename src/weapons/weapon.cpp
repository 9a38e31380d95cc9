/*
 * Keeps the state that concrete weapons share and turns their patterns into shots in the pool. The
 * position last set by dragWeapon() is the point launch() adds each shot's offset to, and
 * recharge() counts down the charge that a weapon's fire() tests and sets.
 */
#include "weapons/weapon.h"

#include <algorithm>
#include <array>

#include "weapons/projectilefactory.h"

Weapon::Weapon(int initialX, int initialY, int initialWidth, int initialHeight, int initialFireRate,
               int initialWeaponLevel)
    : x(initialX), y(initialY), width(initialWidth), height(initialHeight),
      fireRate(initialFireRate), charge(0), weaponLevel(initialWeaponLevel), hostile(false) {}

void Weapon::dragWeapon(int newX, int newY) {
    x = newX;
    y = newY;
}

void Weapon::recharge() {
    --charge;
}

void Weapon::fullCharge() {
    charge = 0;
}

void Weapon::incrementWeaponLevel() {
    if (weaponLevel <= 2) {
        ++weaponLevel;
    }
}

bool Weapon::isHostile() const {
    return hostile;
}

void Weapon::setHostile(bool newHostile) {
    this->hostile = newHostile;
}

void Weapon::setFireRate(int newFireRate) {
    this->fireRate = newFireRate;
}

void Weapon::launch(ProjectileTypes type, std::span<const Shot> shots) {
    // The count passed to first() may not exceed the span's size, hence the minimum; the cut also
    // keeps i inside `made`.
    shots = shots.first(std::min(shots.size(), MOST_SHOTS));
    std::array<Projectile*, MOST_SHOTS> made{};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        Projectile* projectile = ProjectileFactory::getProjectile(type, shots[i].angle, hostile);
        // Null only when the shot's picture is missing: that shot is left out.
        if (projectile) {
            ProjectileFactory::projectilePool.emplace_back(projectile);
        }
        made[i] = projectile;
    }
    // Shots are matched to their offsets by index, so one left out does not shift the others. The
    // plain pointers stay good while the pool grows, because only its unique_ptrs are relocated,
    // not the shots.
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (made[i]) {
            made[i]->move(x + shots[i].dx, y + shots[i].dy);
        }
    }
}
