#include "world/scriptedattackaction.h"

#include <utility>

#include "shell/gamemanager.h"
#include "sprites/sprite.h"
#include "weapons/weaponcarrier.h"

ScriptedAttackAction::ScriptedAttackAction(Sprite* initialOwner, Sprite* initialTarget,
                                           MovementGenerator::Movement initialSteps)
    : owner(initialOwner), target(initialTarget),
      carrier(dynamic_cast<WeaponCarrier*>(initialOwner)), steps(std::move(initialSteps)) {}

void ScriptedAttackAction::performAction() {
    // The script begins where the player first sees the owner, wherever the level file put
    // it: a swirl further right only comes later, on the same path.
    const bool flyingIn = owner->x >= GameManager::GAME_WIDTH;
    if (!flyingIn && next < steps.size()) {
        const auto [dx, dy] = steps[next++];
        owner->move(owner->x + dx, owner->y + dy);
    } else {
        owner->move(owner->x - owner->speed, owner->y);
    }

    placeAndRecharge(*owner, carrier);

    fireWhenAheadAndLevel(*owner, target, carrier);
}
