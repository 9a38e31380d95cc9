#include "weapons/weapon.h"

#include "weapons/projectilefactory.h"

Weapon::Weapon(int x, int y, int width, int height, int fireRate, int weaponLevel)
    : x(x), y(y), width(width), height(height), fireRate(fireRate), charge(0),
      weaponLevel(weaponLevel), hostile(false) {}

void Weapon::incrementWeaponLevel() {
    if (weaponLevel <= 2) {
        ++weaponLevel;
    }
}

bool Weapon::isHostile() {
    return hostile;
}

void Weapon::setHostile(bool hostile) {
    this->hostile = hostile;
}

void Weapon::setFireRate(int fireRate) {
    this->fireRate = fireRate;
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
