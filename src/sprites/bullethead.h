#pragma once

#include "sprites/enemy.h"

// Behaves as the asteroid, with its own pictures and the shared explosion for dying.
class BulletHead : public Enemy {
  public:
    BulletHead(int x, int y, int width, int height, int speed, Status status, int life,
               int recoveryRate);

    void update() override;
    void move(int x, int y) override;
    void draw() override;
};
