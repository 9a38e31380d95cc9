#pragma once

#include "sprites/enemy.h"

// Drifts to the left by its speed on every update, even while dying.
class Asteroid : public Enemy {
  public:
    Asteroid(int x, int y, int width, int height, int speed, Status status, int life,
             int recoveryRate);

    void update() override;
    void move(int x, int y) override;
    void draw() override;
};
