#pragma once

#include "world/action.h"

class Sprite;
class WeaponCarrier;

// Flies its owner left to three quarters of the screen width, then turns it away
// diagonally at three times its speed, firing while it is on screen.
class AttackRetreatAction : public Action {
  public:
    // The owner must also be a WeaponCarrier with a current weapon.
    explicit AttackRetreatAction(Sprite* owner);
    ~AttackRetreatAction() override = default;

    void performAction() override;

    Sprite* getOwner() const { return owner; }
    // 0 = upwards, 1 = downwards; meaningful once the retreat has begun.
    int getRetreatDirection() const { return retreatDirection; }

  private:
    Sprite* owner;
    WeaponCarrier* carrier;
    int retreatDirection = 0;
};
