#pragma once

#include <allegro.h>

#include "resources/ownedbitmap.h"
#include "sprites/sprite.h"

// A piece of space junk drifting left with the scenery; it takes no part in collisions.
class BackgroundProp : public Sprite {
  public:
    // The prop destroys its bitmap with itself.
    BackgroundProp(OwnedBitmap bitmap, int x, int y, int width, int height, int speed);
    ~BackgroundProp() override = default;

    BackgroundProp(const BackgroundProp&) = delete;
    BackgroundProp& operator=(const BackgroundProp&) = delete;

    void update() override;
    void move(int x, int y) override;
    void draw() override;

  private:
    // What Sprite::bitmap shows.
    OwnedBitmap picture;
};
