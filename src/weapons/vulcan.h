#pragma once

#include "weapons/projectile.h"

// The vulcan gun's shot: a four-frame animation, a box one frame wide. An enemy's shot is
// drawn from a sheet of its own (a violet spike, not the player's amber drop); its box and
// flight are the same.
class Vulcan : public AnimatedProjectile {
  public:
    Vulcan(int x, int y, int width, int height, int speed, int power, bool active, bool fired,
           int angle, bool hostile);
};
