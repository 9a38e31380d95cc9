#pragma once

#include "sprites/sprite.h"
#include "weapons/weapon.h"
#include "weapons/weaponcarrier.h"
#include "weapons/weaponrack.h"

class Animation;

// The player's craft. After a hit it recovers for a while: it blinks and the play state
// does not hurt it again until the counter has run down.
class Ship : public Sprite, public WeaponCarrier {
  public:
    // Counter value set by every hit.
    static constexpr int RECOVERY_AFTER_HIT = 1000;
    // Rows at the top of the box that nothing collides with.
    static constexpr int SAFE_TOP_BAND = 20;

    // Note that the rate comes before the counter.
    Ship(int x, int y, int width, int height, int speed, int recoveryRate, int recoveryCounter,
         Status status, int life);
    // Deletes the animation and every weapon in the map.
    ~Ship() override;

    Ship(const Ship&) = delete;
    Ship& operator=(const Ship&) = delete;

    void update() override;
    void move(int x, int y) override;
    void draw() override;
    bool collides(const Sprite* other) const override;

    // The ship keeps the first weapon added under a type; a weapon refused because its type
    // is taken stays the caller's.
    void addWeapon(WeaponTypes type, Weapon* weapon) override;
    // A type without a stored weapon leaves the selection unchanged.
    void setCurrentWeapon(WeaponTypes type) override;
    Weapon* getCurrentWeapon() override;
    void fullChargeWeapon() override;
    void fireWeapon() override;
    void upgradeWeapon() override;

    void setLife(int life);
    int getLife() const { return life; }
    // Does not look at the recovery state; the play state decides when the ship is hurt.
    void takeDamage(int damage);
    void recover();
    bool isRecovering() const { return recoveryCounter > 0; }

    int getRecoveryCounter() const { return recoveryCounter; }
    int getRecoveryRate() const { return recoveryRate; }
    Animation* getFlyingAnimation() const { return flyingAnimation; }

  private:
    int life;
    int recoveryCounter;
    int recoveryRate;
    WeaponRack weapons;
    Animation* flyingAnimation = nullptr;
};
