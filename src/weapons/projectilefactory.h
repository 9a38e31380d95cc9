#pragma once

#include <memory>
#include <vector>

#include "weapons/projectile.h"

// Makes the shots and holds every shot in flight.
class ProjectileFactory {
  public:
    // Weapons append each shot the moment they make it; the play loop walks the pool from
    // first to last and erases (so destroys) shots that hit something or left the screen.
    static std::vector<std::unique_ptr<Projectile>> projectilePool;

    // A new unplaced shot at (0, 0), owned by the caller; it is not put into the pool. Null
    // for an unknown type, and also when the shot's picture is not loaded (its box would be
    // cut from a missing sheet).
    static Projectile* getProjectile(ProjectileTypes type, int angle, bool hostile);

    // Destroys every shot still in the pool and leaves it empty.
    static void clearPool();

  private:
    ProjectileFactory() = delete;
};
