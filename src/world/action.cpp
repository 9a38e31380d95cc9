/*
 * Stateless steps shared by behaviours: AttackRetreatAction moves its owner, then places and
 * recharges the weapon, then fires, so shots start from the new position.
 */
#include "world/action.h"

#include "shell/gamemanager.h"
#include "sprites/sprite.h"
#include "weapons/weaponcarrier.h"

bool Action::beforeAttackLine(const Sprite& owner) {
    // Strict: at a width of 640, an owner at x = 480 has arrived.
    return static_cast<double>(owner.x) > ATTACK_LINE * GameManager::GAME_WIDTH;
}

void Action::placeAndRecharge(const Sprite& owner, WeaponCarrier* carrier) {
    Weapon* weapon = carrier ? carrier->getCurrentWeapon() : nullptr;
    if (weapon) {
        weapon->dragWeapon(owner.x - 10, owner.y + owner.height / 2);
        weapon->recharge();
    }
}

void Action::fireWhenAheadAndLevel(const Sprite& owner, const Sprite* target,
                                   WeaponCarrier* carrier) {
    // For an owner at y = 100, a target 20 high is level at y = 80 but not at 79; equal x is not
    // ahead.
    const bool level = target && target->x < owner.x && target->y + target->height >= owner.y &&
                       owner.y + owner.height >= target->y;
    if (owner.isVisible() && level && carrier) {
        carrier->fireWeapon();
    }
}
