#pragma once

#include "sprites/boss.h"
#include "weapons/weaponcarrier.h"

// The game's boss. It carries a vulcan gun it never selects and a viper beam raised to
// level 3, both hostile, facing left; its behaviour moves it and decides when to fire.
class Cyclops : public Boss, public RackCarrier {
  public:
    // Rows at the top of the box that nothing collides with.
    static constexpr int SAFE_TOP_BAND = 20;

    Cyclops(int x, int y, int width, int height, int speed, Status status, int life,
            int recoveryRate);

    void update() override;
    void move(int x, int y) override;
    void draw() override;
    bool collides(const Sprite* other) const override;
};
