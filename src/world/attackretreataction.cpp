#include "world/attackretreataction.h"

#include "shell/gamemanager.h"
#include "sprites/sprite.h"
#include "weapons/weaponcarrier.h"

AttackRetreatAction::AttackRetreatAction(Sprite* initialOwner)
    : owner(initialOwner), carrier(dynamic_cast<WeaponCarrier*>(initialOwner)) {}

// The line is tested before the status in every tick, so a retreating owner whose diagonal
// step took it past the line flies left again next tick: it zig-zags along the line and
// leaves through the top or bottom edge.
void AttackRetreatAction::performAction() {
    if (beforeAttackLine(*owner)) {
        owner->move(owner->x - owner->speed, owner->y);
    } else {
        if (!owner->isRetreating()) {
            owner->setStatus(STATUS_RETREATING);
            owner->speed *= 3;
            retreatDirection = owner->y < GameManager::GAME_HEIGHT / 2 ? 0 : 1;
        }
        if (retreatDirection == 0) {
            owner->move(owner->x + owner->speed, owner->y - owner->speed);
        } else if (retreatDirection == 1) {
            owner->move(owner->x + owner->speed, owner->y + owner->speed);
        }
    }

    placeAndRecharge(*owner, carrier);

    if (owner->isVisible() && owner->isRetreating() && carrier) {
        carrier->fireWeapon();
    }
}
