#pragma once

#include <memory>

#include "sprites/animation.h"
#include "sprites/sprite.h"

// Fixed to int, so that a value outside the list is still a defined value.
enum ProjectileTypes : int { PROJECTILE_VULCAN = 0, PROJECTILE_BEAM = 1 };

// A shot in flight. It flies in one of eight directions, speed pixels per tick on each axis
// it moves on, and can hurt only the other side.
class Projectile : public Sprite {
  public:
    ~Projectile() override = default;

    // Both do nothing here; each kind flies, animates and places itself.
    void update() override {}
    void move(int, int) override {}
    void draw() override = 0;

    virtual bool isFired() const;
    virtual bool isActive() const;
    virtual void makeInactive();
    virtual bool isHostile() const;
    virtual int getPower() const;

    int getAngle() const { return angle; }

    // The heading of an angle as a step of -1, 0 or +1 per axis: the library's fixed-point
    // cosine (x) and sine (y), rounded to the nearest integer with halves upwards.
    static int headingX(int angle);
    static int headingY(int angle);

  protected:
    Projectile(int x, int y, int width, int height, int speed, int power, bool active, bool fired,
               int angle, bool hostile);

    // The kinds' update: at or past the right screen edge nothing happens; otherwise one
    // step along the heading through move(), then one tick of the animation.
    void fly(Animation* animation);

    int power;
    // False once the shot has hit something; the play loop then removes it.
    bool active;
    bool fired;
    int angle;
    bool hostile;
};

// The shot kinds' common part: a shot that flies and animates its own animation, is placed
// where move() puts it and draws the animation's current frame there.
class AnimatedProjectile : public Projectile {
  public:
    void update() override;
    void move(int x, int y) override;
    void draw() override;

    Animation* getAnimation() const { return animation.get(); }

  protected:
    AnimatedProjectile(int x, int y, int width, int height, int speed, int power, bool active,
                       bool fired, int angle, bool hostile, std::unique_ptr<Animation> frames);

  private:
    std::unique_ptr<Animation> animation;
};
