#pragma once

#include "weapons/weapon.h"

// Fires vulcan shots: one at level 1, a fan of three at level 2, a ring of six at level 3.
class VulcanGun : public Weapon {
  public:
    VulcanGun() = default;
    VulcanGun(int x, int y, int width, int height, int fireRate, int weaponLevel);
    ~VulcanGun() override = default;

    void fire(int angle) override;
    const char* getWeaponName() const override;
};
