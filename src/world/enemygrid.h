#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Enemy;
class Projectile;

// Which enemy a shot hits: none for a hostile or inactive shot; for an active player's shot,
// the first in pool order among those it collides with that are neither dead nor dying. Asking
// every enemy of the pool costs a box test per shot and enemy, so the grid files the enemies that
// can be hit by cells of the play field (the screen and a margin round it) and asks only those in
// the cells the shot's box touches; the answer is the same.
//
// The index is built from the pool on the first question after invalidate(), and is right
// for as long as no enemy moves, resizes, joins or leaves the pool and none comes back from
// dying or dead: true within the projectile step, where hits only ever make enemies dying.
// A shot whose box reaches outside the field asks the whole pool.
class EnemyGrid {
  public:
    // The shape of EnemyFactory::enemyPool, which owns the enemies; the grid only reads them.
    using Pool = std::vector<std::unique_ptr<Enemy>>;

    // Width and height of a cell, and how far the field reaches past each screen edge, in
    // pixels.
    static constexpr int CELL_SIZE = 64;
    static constexpr int FIELD_MARGIN = 64;

    // Forgets the index; call whenever enemies may have moved since the last question.
    void invalidate() { built = false; }

    // The enemy step visits every enemy anyway, so it notes as it goes the ones the index
    // would file (a box that meets the field, neither dead nor dying), by their pool index
    // once their step is done, in pool order. Until forgetNotes(), a build files only the
    // noted enemies, provided the pool is the one endNotes() saw and still has its size; any
    // other build reads the whole pool. Between the notes and the questions nothing may
    // move an enemy or bring one back from dying or dead.
    void beginNotes();
    void note(size_t index, const Enemy& enemy);
    void endNotes(const Pool& pool);
    void forgetNotes() { notesReady = false; }

    // The enemy of `pool` the shot hits, or null. Uses, or builds, the index of this pool.
    Enemy* firstHit(const Pool& pool, Projectile* shot);

  private:
    // The field's edges and size in cells, for the screen's size now.
    void placeField();
    // Would be filed: a box that meets the field, neither dead nor dying.
    bool fileable(const Enemy& enemy) const;
    void file(uint32_t index, const Enemy& enemy);
    void build(const Pool& pool);
    // The first enemy of the pool that can be hit and collides with the shot.
    static Enemy* firstHittableFrom(const Pool& pool, Projectile* shot);

    bool built = false;
    // The pool the index was built from, and its size then.
    const Pool* indexed = nullptr;
    size_t indexedSize = 0;
    // Field in pixels, both edges included, and its size in cells.
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = -1;
    int64_t bottom = -1;
    int columns = 0;
    int rows = 0;
    // Pool indices of the enemies whose box touches each cell, in pool order; row by row.
    // Cleared, never freed, between builds, so a tick allocates nothing once warm.
    std::vector<std::vector<uint32_t>> cells;
    // The enemy step's notes: pool indices in order, whether they are usable, and the
    // pool and size they describe.
    std::vector<uint32_t> notes;
    bool notesReady = false;
    const Pool* notedPool = nullptr;
    size_t notedSize = 0;
};
