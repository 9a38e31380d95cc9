#pragma once

#include "weapons/projectile.h"

// The viper beam's shot: drawn as one frame the sheet's full width, with a box a quarter of
// that width from its left edge. A hostile beam deals twenty times its given power.
class Beam : public AnimatedProjectile {
  public:
    Beam(int x, int y, int width, int height, int speed, int power, bool active, bool fired,
         int angle, bool hostile);
};
