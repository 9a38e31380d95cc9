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

    // Level: the target is ahead (left) and the two boxes overlap vertically, touching
    // edges included.
    const bool level = target && target->x < owner->x && target->y + target->height >= owner->y &&
                       owner->y + owner->height >= target->y;
    if (owner->isVisible() && level && carrier) {
        carrier->fireWeapon();
    }
}
