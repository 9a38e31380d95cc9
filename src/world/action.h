#pragma once

class Sprite;
class WeaponCarrier;

// The behaviour of an armed enemy or the boss: one performAction() per tick, called from the
// sprite's own update while it is neither dying nor dead. The sprite that runs an action
// deletes it (see Enemy and Boss).
class Action {
  public:
    // The armed enemies and the boss fly in from the right until they reach the attack line,
    // three quarters of the screen width from the left edge, and then start to fight.
    static constexpr double ATTACK_LINE = 0.75;

    virtual ~Action() = default;
    virtual void performAction() = 0;

  protected:
    // Still flying in: the owner's left edge lies right of the attack line.
    static bool beforeAttackLine(const Sprite& owner);
    // The step every behaviour ends its move with: the carrier's current weapon goes just
    // left of the owner, at mid height (x - 10, y + height / 2), and recharges one tick.
    // Nothing without a carrier or a current weapon.
    static void placeAndRecharge(const Sprite& owner, WeaponCarrier* carrier);
    // The swirls' shot at a target: fires when the owner is on screen and the target is
    // ahead (left) and level, the two boxes overlapping vertically, touching edges included.
    // Nothing without a target or a carrier.
    static void fireWhenAheadAndLevel(const Sprite& owner, const Sprite* target,
                                      WeaponCarrier* carrier);
};
