/*
 * Moves the owner left by its speed first, so the carrier is placed and the firing test made with
 * the new position; the movement array is held only to be freed.
 */
#include "world/predefinedattackaction.h"

#include "sprites/sprite.h"
#include "weapons/weaponcarrier.h"

PredefinedAttackAction::PredefinedAttackAction(Sprite* initialOwner, Sprite* initialTarget,
                                               int* initialMovement)
    : owner(initialOwner), target(initialTarget),
      carrier(dynamic_cast<WeaponCarrier*>(initialOwner)), movement(initialMovement) {}

void PredefinedAttackAction::performAction() {
    owner->move(owner->x - owner->speed, owner->y);

    placeAndRecharge(*owner, carrier);

    fireWhenAheadAndLevel(*owner, target, carrier);
}
