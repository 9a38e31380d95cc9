#pragma once

#include <memory>

#include "sprites/animation.h"
#include "weapons/projectile.h"

// The viper beam's shot: drawn as one frame the sheet's full width, with a box a quarter of
// that width from its left edge. A hostile beam deals twenty times its given power.
class Beam : public Projectile {
  public:
    Beam(int x, int y, int width, int height, int speed, int power, bool active, bool fired,
         int angle, bool hostile);

    void update() override;
    void move(int x, int y) override;
    void draw() override;

    Animation* getAnimation() const { return animation.get(); }

  private:
    std::unique_ptr<Animation> animation;
};
