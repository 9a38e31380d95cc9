#pragma once

// The reference: the game as it was first written, kept beside the tests and benchmarks that
// compare the game against it. Every shot asks the whole enemy pool, the backdrop is tiled
// masked into a buffer of its own and copied masked, the heads-up display is painted letter
// by letter every tick, and the title menu presents its frame every tick. It plays the same
// game and shows the same pixels, at a higher cost.

#include <allegro.h>

#include "resources/ownedbitmap.h"
#include "states/playstate.h"
#include "states/titlestate.h"
#include "world/enemygrid.h"

namespace Reference {

// The hit rule as it reads: the first enemy of the pool, in order, that the shot collides
// with, while the shot is an active player's shot and the enemy neither dead nor dying.
Enemy* firstHitInPool(const EnemyGrid::Pool& pool, Projectile* shot);

// The backdrop at `offset`: the tile drawn masked into `scrollBuffer` in columns from one tile
// left of the offset across the screen and in rows down it, then `scrollBuffer` drawn masked
// into `frame`. Without a tile (or with one of no size) the buffer is copied as it is.
void drawBackground(BITMAP* frame, BITMAP* scrollBuffer, BITMAP* tile, int offset);

// A game played the reference way.
class Play : public PlayState {
  protected:
    void backgroundStep() override;
    Enemy* enemyHitBy(Projectile* shot) override;
    void drawHeadsUpDisplay() override;

  private:
    // Black until the first tiling, as the game's own scroll buffer.
    OwnedBitmap scrollBuffer;
};

// The title menu presenting its frame on every tick.
class Title : public TitleState {
  protected:
    bool frameOnScreen() const override { return false; }
};

} // namespace Reference
