#include "world/scriptedattackaction.h"

#include <algorithm>
#include <utility>

#include "shell/gamemanager.h"
#include "sprites/sprite.h"
#include "weapons/weaponcarrier.h"

ScriptedAttackAction::ScriptedAttackAction(Sprite* initialOwner, Sprite* initialTarget,
                                           MovementGenerator::Movement initialSteps)
    : owner(initialOwner), target(initialTarget),
      carrier(dynamic_cast<WeaponCarrier*>(initialOwner)), steps(std::move(initialSteps)) {
    // A script is a file anyone can edit: a step is at most a screen's width either way, so
    // that no script, however long the game, carries a position past what an int holds.
    for (auto& [dx, dy] : steps) {
        dx = std::clamp(dx, -MAX_STEP, MAX_STEP);
        dy = std::clamp(dy, -MAX_STEP, MAX_STEP);
    }
}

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
