#pragma once

#include <memory>

#include "sprites/animation.h"
#include "weapons/projectile.h"

// The vulcan gun's shot: a four-frame animation, a box one frame wide.
class Vulcan : public Projectile {
  public:
    Vulcan(int x, int y, int width, int height, int speed, int power, bool active, bool fired,
           int angle, bool hostile);

    void update() override;
    void move(int x, int y) override;
    void draw() override;

    Animation* getAnimation() const { return animation.get(); }

  private:
    std::unique_ptr<Animation> animation;
};
