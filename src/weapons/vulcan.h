#pragma once

#include "weapons/projectile.h"

class Animation;

// The vulcan gun's shot: a four-frame animation, a box one frame wide.
class Vulcan : public Projectile {
  public:
    Vulcan(int x, int y, int width, int height, int speed, int power, bool active, bool fired,
           int angle, bool hostile);
    ~Vulcan() override;
    Vulcan(const Vulcan&) = delete;
    Vulcan& operator=(const Vulcan&) = delete;

    void update() override;
    void move(int x, int y) override;
    void draw() override;

    Animation* getAnimation() const { return animation; }

  private:
    Animation* animation;
};
