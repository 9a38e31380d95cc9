/*
 * Flies the owner left to the attack line, then patrols, rolls and fires tick by tick; fireMode
 * and burstTicks carry a burst across ticks, while pathIndex keeps the patrol's place.
 */
#include "world/updownfireaction.h"

#include "sprites/sprite.h"
#include "weapons/weaponcarrier.h"
#include "world/gamerandom.h"

// With odds of 3 the roll would stop at 3 and never reach FIRE_FACE, 5, so smaller odds become 5.
UpDownFireAction::UpDownFireAction(Sprite* initialOwner, Sprite* initialTarget, int burst, int odds)
    : owner(initialOwner), target(initialTarget),
      carrier(dynamic_cast<WeaponCarrier*>(initialOwner)), burstLength(burst),
      fireOdds(odds < FIRE_FACE ? FIRE_FACE : odds) {}

// Entry 120 falls in leg 120 / 50 = 2, a step of 3 upwards.
int UpDownFireAction::getPathEntry(int i) const {
    return LEG_STEPS[i / LEG_LENGTH];
}

void UpDownFireAction::performAction() {
    // The fire test uses the positions from the start of the tick.
    const int targetX = target ? target->x : 0;
    const int targetY = target ? target->y : 0;
    const int targetHeight = target ? target->height : 0;
    const int ownerX = owner->x;
    const int ownerY = owner->y;
    const int ownerHeight = owner->height;

    if (beforeAttackLine(*owner)) {
        owner->move(owner->x - owner->speed, owner->y);
    } else {
        // Tested before the roll, so the tick that starts a burst still moves. The tick after the
        // last shot stands still and starts no burst, since fireMode returns to patrol only at its
        // end.
        if (fireMode != FIRE_MODE_BURST && burstTicks <= 0) {
            owner->move(owner->x, owner->y - getPathEntry(pathIndex));
            ++pathIndex;
        }

        // The game's dice, never seeded (GameRandom).
        fireRoll = GameRandom::next() % fireOdds + 1;

        const bool level = target && targetX < ownerX && targetY + targetHeight >= ownerY &&
                           ownerY + ownerHeight >= targetY;
        if (owner->isVisible() && level && fireRoll == FIRE_FACE) {
            // A trigger during a burst does not lengthen it.
            if (fireMode != FIRE_MODE_BURST) {
                burstTicks = burstLength;
            }
            fireMode = FIRE_MODE_BURST;
        }

        if (burstTicks > 0) {
            if (carrier) {
                carrier->fireWeapon();
            }
            --burstTicks;
        } else {
            fireMode = FIRE_MODE_PATROL;
        }
    }

    if (pathIndex >= PATH_LENGTH) {
        pathIndex = 0;
    }

    placeAndRecharge(*owner, carrier);
}
