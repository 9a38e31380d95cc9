#pragma once

#include <vector>

#include "weapons/projectile.h"

// Makes the shots and holds every shot in flight.
class ProjectileFactory {
  public:
    // Weapons append each shot the moment they make it; the play loop walks the pool from
    // first to last and removes (and deletes) shots that hit something or left the screen.
    static std::vector<Projectile*> projectilePool;

    // A new unplaced shot at (0, 0), owned by the caller; it is not put into the pool. Null
    // for an unknown type, and also when the shot's picture is not loaded (its box would be
    // cut from a missing sheet).
    static Projectile* getProjectile(ProjectileTypes type, int angle, bool hostile);

    // Deletes every shot still in the pool and leaves it empty.
    static void clearPool();

  private:
    ProjectileFactory() = delete;
};
