#include "weapons/weapon.h"

#include "weapons/projectilefactory.h"

Weapon::Weapon(int initialX, int initialY, int initialWidth, int initialHeight, int initialFireRate,
               int initialWeaponLevel)
    : x(initialX), y(initialY), width(initialWidth), height(initialHeight),
      fireRate(initialFireRate), charge(0), weaponLevel(initialWeaponLevel), hostile(false) {}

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

void Weapon::launch(ProjectileTypes type, const std::vector<Shot>& shots) {
    std::vector<Projectile*> made;
    made.reserve(shots.size());
    for (const Shot& shot : shots) {
        Projectile* projectile = ProjectileFactory::getProjectile(type, shot.angle, hostile);
        // Null only when the shot's picture is missing: that shot is left out.
        if (projectile) {
            ProjectileFactory::projectilePool.push_back(projectile);
        }
        made.push_back(projectile);
    }
    for (size_t i = 0; i < shots.size(); ++i) {
        if (made[i]) {
            made[i]->move(x + shots[i].dx, y + shots[i].dy);
        }
    }
}
