#pragma once

#include "weapons/weapon.h"

// Fires beams: one at level 1, two parallel at level 2, a fan of four at level 3. The start
// positions wobble by an offset that steps once per fire() call, blocked calls included.
class ViperBeam : public Weapon {
  public:
    ViperBeam() = default;
    ViperBeam(int x, int y, int width, int height, int fireRate, int weaponLevel);
    ~ViperBeam() override = default;

    void fire(int angle) override;
    const char* getWeaponName() const override;

    int getWobbleIndex() const { return wobbleIndex; }

  private:
    static constexpr int WOBBLE_ENTRIES = 6;

    // Pixels the shots are shifted by, one entry per call.
    static constexpr int WOBBLE_OFFSETS[WOBBLE_ENTRIES] = {1, 3, 5, -1, -3, -5};

    int wobbleIndex = 0;
};
