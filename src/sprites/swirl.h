#pragma once

#include "sprites/enemy.h"
#include "weapons/weapon.h"
#include "weapons/weaponcarrier.h"
#include "weapons/weaponrack.h"

// An armed enemy with a hostile vulcan gun. It never moves or fires by itself: its action
// moves it, keeps the gun at its nose, recharges and fires it.
class Swirl : public Enemy, public WeaponCarrier {
  public:
    Swirl(int x, int y, int width, int height, int speed, Status status, int life,
          int recoveryRate);
    // Deletes every weapon in the map (the Enemy part deletes the animations and action).
    ~Swirl() override;

    void update() override;
    void move(int x, int y) override;
    void draw() override;

    // Makes the weapon hostile; a weapon refused because its type is taken stays the
    // caller's.
    void addWeapon(WeaponTypes type, Weapon* weapon) override;
    // A type without a stored weapon leaves the selection unchanged.
    void setCurrentWeapon(WeaponTypes type) override;
    Weapon* getCurrentWeapon() override;
    void fullChargeWeapon() override;
    void fireWeapon() override;
    void upgradeWeapon() override;

  private:
    WeaponRack weapons;
};
