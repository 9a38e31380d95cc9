#pragma once

#include <memory>

#include "weapons/weapon.h"
#include "weapons/weaponrack.h"

class Sprite;

// The weapon side of a sprite that carries weapons; it comes second after Sprite in the
// carrier's bases. A carrier owns the weapons added to it and deletes them with itself.
class WeaponCarrier {
  public:
    virtual ~WeaponCarrier() = default;
    // Sets the weapon's side, then keeps it under its type unless one is there already, in
    // which case it hands the weapon back (null when it kept it); what comes back and is not
    // kept is destroyed.
    virtual std::unique_ptr<Weapon> addWeapon(WeaponTypes type, std::unique_ptr<Weapon> weapon) = 0;
    virtual void setCurrentWeapon(WeaponTypes type) = 0;
    // Hands out the selected weapon for the carrier's behaviour to place, recharge or read.
    virtual Weapon* getCurrentWeapon() = 0;
    virtual void fullChargeWeapon() = 0;
    virtual void fireWeapon() = 0;
    virtual void upgradeWeapon() = 0;
};

// The one implementation of the carrier operations, shared by the ship, the swirl and the
// boss: a rack of weapons, the side they fight for and the way the carrier faces when it
// fires. It reads the position and facing of the sprite it is mixed into; that sprite is
// its owner's first base, so it exists before this part is made.
class RackCarrier : public WeaponCarrier {
  public:
    // Which way the shots go: the player's ship always fires ahead, to the right; the
    // enemies and the boss fire the way their sprite's direction faces.
    enum Facing { FACING_AHEAD, FACING_DIRECTION };

    ~RackCarrier() override = default;
    RackCarrier(const RackCarrier&) = delete;
    RackCarrier& operator=(const RackCarrier&) = delete;

    // Makes the weapon hostile or not by the carrier's side and takes it over, or hands it
    // back when its type is taken.
    std::unique_ptr<Weapon> addWeapon(WeaponTypes type, std::unique_ptr<Weapon> weapon) override;
    // Places the weapon at the top of the nose, (x + width, y); the sprite's update or its
    // behaviour moves it on from there. A type without a stored weapon leaves the selection
    // unchanged.
    void setCurrentWeapon(WeaponTypes type) override;
    Weapon* getCurrentWeapon() override;
    void fullChargeWeapon() override;
    // Nothing without a current weapon.
    void fireWeapon() override;
    void upgradeWeapon() override;

    // The stored weapon of a type, or null.
    Weapon* getWeapon(WeaponTypes type) const;

  protected:
    RackCarrier(const Sprite& carrierSprite, bool hostileSide, Facing facingRule);

    // The ship's and the boss's own step: the current weapon follows the middle of the
    // sprite's right edge, (x + width, y + height / 2), and recharges one tick.
    void carryWeapon();

  private:
    const Sprite& body;
    bool hostile;
    Facing facing;
    WeaponRack weapons;
};
