/*
 * Makes shots by type, each box sized from its loaded sheet, and holds the pool that owns the
 * shots put into it.
 */
#include "weapons/projectilefactory.h"

#include "resources/bitmapmanager.h"
#include "weapons/beam.h"
#include "weapons/vulcan.h"

std::vector<std::unique_ptr<Projectile>> ProjectileFactory::projectilePool;

// The new shot is not added to the pool: the caller owns it, must check for null and has to move
// it from (0, 0).
Projectile* ProjectileFactory::getProjectile(ProjectileTypes type, int angle, bool hostile) {
    switch (type) {
    case PROJECTILE_VULCAN: {
        BITMAP* sheet = BitmapManager::getBitmap(BMP_VULCAN);
        if (!sheet) {
            return nullptr;
        }
        return new Vulcan(0, 0, sheet->w / 4, sheet->h, 5, 5, true, true, angle, hostile);
    }
    case PROJECTILE_BEAM: {
        // The box is a quarter of the sheet's width although the beam is drawn full width.
        BITMAP* sheet = BitmapManager::getBitmap(BMP_BEAM);
        if (!sheet) {
            return nullptr;
        }
        return new Beam(0, 0, sheet->w / 4, sheet->h, 7, 1, true, true, angle, hostile);
    }
    }
    return nullptr;
}

// Destroys the pooled shots, so raw pointers to them dangle afterwards.
void ProjectileFactory::clearPool() {
    projectilePool.clear();
}
