#pragma once

#include "sprites/destructible.h"

// Base of the ordinary enemies: life points, a short hit flash, and a dying sound and
// animation after which the enemy is dead (all in Destructible).
class Enemy : public Destructible {
  public:
    virtual bool isDying() const;
    // Does not look at the status: the play state only hits enemies that are neither dying
    // nor dead.
    virtual void takeDamage(int damage);
    // The enemy takes over the action and deletes it with itself; an action it ran before is
    // deleted here.
    virtual void setAction(Action* action);

    Animation* getFlyingAnimation() const { return normalAnimation.get(); }

  protected:
    // The flying sheet gives the normal look.
    Enemy(int x, int y, int width, int height, int speed, Status status, int life, int recoveryRate,
          BitmapKeys flyingSheet, BitmapKeys hitSheet, BitmapKeys dyingSheet);

    // The part of update shared by every kind: dying sequence, animation, recovery.
    void updateLook();
};
