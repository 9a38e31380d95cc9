#pragma once

#include "resources/bitmapmanager.h"
#include "sprites/sprite.h"

class Action;
class Animation;

// Base of the ordinary enemies: life points, a short hit flash, and a dying sound and
// animation after which the enemy is dead.
class Enemy : public Sprite {
  public:
    // Counter value set by every hit; with a recovery rate of 1 the flash lasts two updates.
    static constexpr int RECOVERY_AFTER_HIT = 2;

    // Deletes the three animations and the action.
    ~Enemy() override;

    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    virtual bool isDying() const;
    // Does not look at the status: the play state only hits enemies that are neither dying
    // nor dead.
    virtual void takeDamage(int damage);
    // The enemy takes over the action and deletes it with itself; an action it ran before is
    // deleted here.
    virtual void setAction(Action* action);

    void recover();
    bool isRecovering() const { return recoveryCounter > 0; }

    int getLife() const { return life; }
    int getRecoveryCounter() const { return recoveryCounter; }
    Action* getAction() const { return action; }
    Animation* getFlyingAnimation() const { return flyingAnimation; }
    Animation* getHitAnimation() const { return hitAnimation; }
    Animation* getDyingAnimation() const { return dyingAnimation; }
    Animation* getCurrentAnimation() const { return currentAnimation; }

  protected:
    // Stores the values and makes the three animations (delay 10, 4 frames) from the sheets;
    // the flying one becomes current.
    Enemy(int x, int y, int width, int height, int speed, Status status, int life, int recoveryRate,
          BitmapKeys flyingSheet, BitmapKeys hitSheet, BitmapKeys dyingSheet);

    // The part of update shared by every kind: dying sequence, animation, recovery.
    void updateLook();

    Animation* flyingAnimation = nullptr;
    Animation* hitAnimation = nullptr;
    Animation* dyingAnimation = nullptr;
    Action* action = nullptr;
    int recoveryCounter = 0;
    int recoveryRate;
    int life;
    bool dyingSoundPlayed = false;
};
