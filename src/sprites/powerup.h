#pragma once

#include <memory>
#include <vector>

#include "sprites/animation.h"
#include "sprites/sprite.h"

// A pickup drifting left; collecting it raises the ship's weapon level (a rule of the play
// loop).
class PowerUp : public Sprite {
  public:
    // The power-ups of the current level in file order; the level loading fills and empties
    // it.
    static std::vector<std::unique_ptr<PowerUp>> powerUpPool;

    // Note that the height comes before the width.
    PowerUp(int x, int y, int height, int width, int speed, bool active);
    ~PowerUp() override = default;

    PowerUp(const PowerUp&) = delete;
    PowerUp& operator=(const PowerUp&) = delete;

    void update() override;
    void move(int x, int y) override;
    void draw() override;

    virtual bool isActive() const;
    virtual void makeInactive();

    Animation* getAnimation() const { return animation.get(); }

  private:
    bool active;
    std::unique_ptr<Animation> animation;
};
