#pragma once

#include <memory>

#include "world/action.h"

class Sprite;
class WeaponCarrier;

// Flies its owner straight to the left and fires whenever the target is ahead and level.
class PredefinedAttackAction : public Action {
  public:
    // The owner must also be a WeaponCarrier with a current weapon. The action takes over
    // `movement`, which must come from new int[] (or be null), and frees it; it does not
    // read it.
    PredefinedAttackAction(Sprite* owner, Sprite* target, int* movement);

    void performAction() override;

    Sprite* getOwner() const { return owner; }
    Sprite* getTarget() const { return target; }
    const int* getMovement() const { return movement.get(); }

  private:
    // The three point into the level: not owned.
    Sprite* owner;
    Sprite* target;
    WeaponCarrier* carrier;
    std::unique_ptr<int[]> movement;
};
