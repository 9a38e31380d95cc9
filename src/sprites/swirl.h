#pragma once

#include "sprites/enemy.h"
#include "weapons/weaponcarrier.h"

// An armed enemy with a hostile vulcan gun, facing left. It never moves or fires by itself:
// its action moves it, keeps the gun at its nose, recharges and fires it.
class Swirl : public Enemy, public RackCarrier {
  public:
    Swirl(int x, int y, int width, int height, int speed, Status status, int life,
          int recoveryRate);

    void update() override;
    void move(int x, int y) override;
    void draw() override;
};
