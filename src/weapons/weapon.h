#pragma once

#include <cstddef>
#include <span>

#include "weapons/projectile.h"

// The two angles the carriers fire at: straight ahead for one facing right, and a little
// below the leftward line (128 would be straight left) for one facing left.
inline constexpr int FIRE_ANGLE_RIGHT = 0;
inline constexpr int FIRE_ANGLE_LEFT = 145;

// Fixed to int, so that a value outside the list is still a defined value.
enum WeaponTypes : int { WEAPON_VULCAN_GUN = 0, WEAPON_VIPER_BEAM = 1 };

// A weapon held by a carrier. It makes projectiles when told to fire and hands each to
// ProjectileFactory::projectilePool, which owns it, at once; it keeps none of them.
//
// Angles are the library's fixed-point units: 256 per turn, 0 right, 64 down the screen.
// Carriers fire at FIRE_ANGLE_RIGHT or FIRE_ANGLE_LEFT.
class Weapon {
  public:
    virtual ~Weapon() = default;

    // Where the next shots start, in screen pixels.
    virtual void dragWeapon(int x, int y);
    // Fires the level's pattern if the charge allows, then blocks for fireRate ticks.
    virtual void fire(int angle) = 0;
    // One tick of reloading; the charge keeps falling below 0 while the weapon rests.
    virtual void recharge();
    // Ready to fire at once: the charge back to 0.
    virtual void fullCharge();
    virtual const char* getWeaponName() const = 0;
    // Levels run from 1 to 3.
    virtual void incrementWeaponLevel();
    virtual bool isHostile() const;
    virtual void setHostile(bool hostile);
    // The current charge is left as it is.
    virtual void setFireRate(int fireRate);

    int getX() const { return x; }
    int getY() const { return y; }
    int getFireRate() const { return fireRate; }
    int getCharge() const { return charge; }
    int getWeaponLevel() const { return weaponLevel; }

  protected:
    // Fields start at zero for the argument-less constructors of the concrete weapons.
    Weapon() = default;
    Weapon(int x, int y, int width, int height, int fireRate, int weaponLevel);

    // One shot of a pattern: its angle and its start offset from (x, y).
    struct Shot {
        int angle;
        int dx;
        int dy;
    };
    // The most shots one pattern holds (the vulcan gun's ring).
    static constexpr std::size_t MOST_SHOTS = 6;
    // Makes the shots in order with the weapon's side, appending each to the pool as it is
    // made, and only then moves each to its start position. Shots past MOST_SHOTS are left
    // out.
    void launch(ProjectileTypes type, std::span<const Shot> shots);

    int x = 0;
    int y = 0;
    // Nominal size; nothing reads it.
    int width = 0;
    int height = 0;
    // Ticks the weapon stays blocked after firing.
    int fireRate = 0;
    // Ticks still to wait; the weapon may fire at 0 or below.
    int charge = 0;
    int weaponLevel = 0;
    // Belongs to an enemy or the boss: its shots can hurt only the player's ship.
    bool hostile = false;
};
