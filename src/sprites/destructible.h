#pragma once

#include <memory>

#include "resources/bitmapmanager.h"
#include "sprites/animation.h"
#include "sprites/sprite.h"
#include "world/action.h"

// One step of a recovery count-down: a positive counter loses `rate`, never going below 0.
void countDownRecovery(int& counter, int rate);

// The life cycle the ordinary enemies and the boss share: life points, a short hit flash,
// a dying sound and animation after which the sprite is dead, and the behaviour that moves
// and fires the armed ones. Enemy and Boss declare their virtual operations each in its own
// order and answer them from here.
class Destructible : public Sprite {
  public:
    // Counter value set by every hit; with a recovery rate of 1 the flash lasts two updates.
    static constexpr int RECOVERY_AFTER_HIT = 2;

    // The three animations and the action go with the sprite.
    ~Destructible() override = default;

    Destructible(const Destructible&) = delete;
    Destructible& operator=(const Destructible&) = delete;

    void recover();
    bool isRecovering() const { return recoveryCounter > 0; }

    int getLife() const { return life; }
    int getRecoveryCounter() const { return recoveryCounter; }
    Action* getAction() const { return action.get(); }
    Animation* getHitAnimation() const { return hitAnimation.get(); }
    Animation* getDyingAnimation() const { return dyingAnimation.get(); }
    Animation* getCurrentAnimation() const { return currentAnimation; }

  protected:
    // Stores the values and makes the three animations (delay 10, 4 frames) from the sheets;
    // the normal one becomes current. Not recovering, the dying sound not yet played.
    Destructible(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
                 Status initialStatus, int initialLife, int initialRecoveryRate,
                 BitmapKeys normalSheet, BitmapKeys hitSheet, BitmapKeys dyingSheet);

    bool dying() const { return status == STATUS_DYING; }
    // Subtracts the damage and restarts the flash; at 0 life or below the sprite is dying.
    // Does not look at the status: the play state only hits what is neither dying nor dead.
    void hurt(int damage);
    // Takes over the action and deletes it with itself; an action run before is deleted
    // here, unless it is the same one again.
    void adoptAction(Action* newAction);
    // While dying: the dying sound once, the dying animation made current, and dead once it
    // stands on its last frame. Then, unless dead, the current animation advances and its
    // frame number is handed to the hit animation while recovering, or back to the normal
    // one while not dying. The dying animation is never handed a frame number: it starts
    // where it was left (frame 0 for a fresh sprite), so the sprite is dead on the 32nd
    // update after the killing hit.
    void updateHitAndDyingLook();
    // One tick of the behaviour, if there is one and the sprite is neither dying nor dead.
    void runAction();

    std::unique_ptr<Animation> normalAnimation;
    std::unique_ptr<Animation> hitAnimation;
    std::unique_ptr<Animation> dyingAnimation;
    std::unique_ptr<Action> action;
    int recoveryCounter = 0;
    int recoveryRate;
    int life;
    bool dyingSoundPlayed = false;
};
