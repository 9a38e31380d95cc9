#include "world/updownfireaction.h"

#include "sprites/sprite.h"
#include "weapons/weaponcarrier.h"
#include "world/gamerandom.h"

// The patrol path in eight legs of 50 ticks: down 150 pixels, pause, up 150, pause, up 150,
// pause, down 150, pause. An entry is subtracted from y, so a negative step moves down.
UpDownFireAction::UpDownFireAction(Sprite* initialOwner, Sprite* initialTarget)
    : owner(initialOwner), target(initialTarget),
      carrier(dynamic_cast<WeaponCarrier*>(initialOwner)), path(PATH_LENGTH) {
    const int legSteps[8] = {-pathStep, 0, pathStep, 0, pathStep, 0, -pathStep, 0};
    const int legLength = pathLength / 8;
    for (int i = 0; i < pathLength; ++i) {
        path[i] = legSteps[i / legLength];
    }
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
        if (fireMode != FIRE_MODE_BURST && burstTicks <= 0) {
            owner->move(owner->x, owner->y - path[pathIndex]);
            ++pathIndex;
        }

        // The C library's generator, never seeded by the game.
        fireRoll = GameRandom::next() % 10 + 1;

        const bool level = target && targetX < ownerX && targetY + targetHeight >= ownerY &&
                           ownerY + ownerHeight >= targetY;
        if (owner->isVisible() && level && fireRoll == 5) {
            // A trigger during a burst does not lengthen it.
            if (fireMode != FIRE_MODE_BURST) {
                burstTicks = BURST_LENGTH;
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

    if (pathIndex >= pathLength) {
        pathIndex = 0;
    }

    placeAndRecharge(*owner, carrier);
}
