#pragma once

#include "sprites/boss.h"
#include "weapons/weapon.h"
#include "weapons/weaponcarrier.h"
#include "weapons/weaponrack.h"

// The game's boss. It carries a vulcan gun it never selects and a viper beam raised to
// level 3; its behaviour moves it and decides when to fire.
class Cyclops : public Boss, public WeaponCarrier {
  public:
    // Rows at the top of the box that nothing collides with.
    static constexpr int SAFE_TOP_BAND = 20;

    Cyclops(int x, int y, int width, int height, int speed, Status status, int life,
            int recoveryRate);
    // Deletes every weapon in the map (the Boss part deletes the animations and action).
    ~Cyclops() override;

    void update() override;
    void move(int x, int y) override;
    void draw() override;
    bool collides(const Sprite* other) const override;

    // Makes the weapon hostile; a weapon refused because its type is taken stays the
    // caller's.
    void addWeapon(WeaponTypes type, Weapon* weapon) override;
    // A type without a stored weapon leaves the selection unchanged.
    void setCurrentWeapon(WeaponTypes type) override;
    Weapon* getCurrentWeapon() override;
    void fullChargeWeapon() override;
    void fireWeapon() override;
    void upgradeWeapon() override;

    // The stored weapon of a type, or null.
    Weapon* getWeapon(WeaponTypes type) const;

  private:
    WeaponRack weapons;
};
