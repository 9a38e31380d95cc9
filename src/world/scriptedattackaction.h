#pragma once

#include <cstddef>

#include "world/action.h"
#include "world/movementgenerator.h"

class Sprite;
class WeaponCarrier;

// Flies its owner along a movement script and fires whenever the target is ahead and level.
// The owner flies straight to the left at its speed until its left edge is on screen; from
// the next tick it takes one [dx dy] step of the script per tick, in order, once through,
// and then flies straight to the left again. An empty script is a straight flight.
class ScriptedAttackAction : public Action {
  public:
    // Pixels a step may move the owner along either axis; a script's larger steps are cut
    // down to it.
    static constexpr int MAX_STEP = 640;

    // The owner must also be a WeaponCarrier with a current weapon.
    ScriptedAttackAction(Sprite* owner, Sprite* target, MovementGenerator::Movement steps);

    void performAction() override;

    const MovementGenerator::Movement& getSteps() const { return steps; }
    Sprite* getTarget() const { return target; }
    // Steps of the script already taken.
    std::size_t getStepsTaken() const { return next; }

  private:
    // The three point into the level: not owned.
    Sprite* owner;
    Sprite* target;
    WeaponCarrier* carrier;
    MovementGenerator::Movement steps;
    std::size_t next = 0;
};
