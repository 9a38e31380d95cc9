#include "world/enemygrid.h"

#include <algorithm>
#include <limits>

#include "shell/gamemanager.h"
#include "sprites/enemy.h"
#include "weapons/projectile.h"

namespace {

// A box's extent on one axis, both ends included, whatever the sign of its size. Two boxes
// that the overlap rule calls colliding share at least one point of these extents, even
// with a size of 0 or below, so a shot and an enemy that collide always meet in some cell.
struct Span {
    int64_t low;
    int64_t high;
};

Span span(int start, int size) {
    const int64_t end = static_cast<int64_t>(start) + size;
    return {std::min<int64_t>(start, end), std::max<int64_t>(start, end)};
}

// Can be hit in the rest of this step: hits make enemies dying, and nothing brings them back.
bool hittable(const Enemy* enemy) {
    return !enemy->isDead() && !enemy->isDying();
}

} // namespace

Enemy* EnemyGrid::firstHittableFrom(const Pool& pool, Projectile* shot) {
    for (const auto& owned : pool) {
        Enemy* enemy = owned.get();
        if (hittable(enemy) && shot->collides(enemy)) {
            return enemy;
        }
    }
    return nullptr;
}

void EnemyGrid::placeField() {
    left = -FIELD_MARGIN;
    top = -FIELD_MARGIN;
    columns = (GameManager::GAME_WIDTH + 2 * FIELD_MARGIN + CELL_SIZE - 1) / CELL_SIZE;
    rows = (GameManager::GAME_HEIGHT + 2 * FIELD_MARGIN + CELL_SIZE - 1) / CELL_SIZE;
    right = left + static_cast<int64_t>(columns) * CELL_SIZE - 1;
    bottom = top + static_cast<int64_t>(rows) * CELL_SIZE - 1;
}

bool EnemyGrid::fileable(const Enemy& enemy) const {
    const Span across = span(enemy.x, enemy.width);
    const Span down = span(enemy.y, enemy.height);
    return across.high >= left && across.low <= right && down.high >= top && down.low <= bottom &&
           hittable(&enemy);
}

void EnemyGrid::file(uint32_t index, const Enemy& enemy) {
    const Span across = span(enemy.x, enemy.width);
    const Span down = span(enemy.y, enemy.height);
    const int firstColumn = static_cast<int>((std::max(across.low, left) - left) / CELL_SIZE);
    const int lastColumn = static_cast<int>((std::min(across.high, right) - left) / CELL_SIZE);
    const int firstRow = static_cast<int>((std::max(down.low, top) - top) / CELL_SIZE);
    const int lastRow = static_cast<int>((std::min(down.high, bottom) - top) / CELL_SIZE);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            cells[static_cast<size_t>(row) * columns + column].push_back(index);
        }
    }
}

void EnemyGrid::beginNotes() {
    placeField();
    notes.clear();
    notesReady = false;
}

void EnemyGrid::note(size_t index, const Enemy& enemy) {
    if (fileable(enemy)) {
        notes.push_back(static_cast<uint32_t>(index));
    }
}

void EnemyGrid::endNotes(const Pool& pool) {
    // A pool too large for the notes' indices is never indexed (see firstHit).
    notesReady = pool.size() <= std::numeric_limits<uint32_t>::max();
    notedPool = &pool;
    notedSize = pool.size();
}

void EnemyGrid::build(const Pool& pool) {
    placeField();
    cells.resize(static_cast<size_t>(columns) * rows);
    for (std::vector<uint32_t>& cell : cells) {
        cell.clear();
    }

    const auto fileIfFileable = [&](size_t index) {
        const Enemy& enemy = *pool[index];
        if (fileable(enemy)) {
            file(static_cast<uint32_t>(index), enemy);
        }
    };
    if (notesReady && notedPool == &pool && notedSize == pool.size()) {
        // The field is the notes' unless the screen changed size in between; filing checks
        // again, which costs nothing for the few enemies on the field.
        for (const uint32_t index : notes) {
            fileIfFileable(index);
        }
    } else {
        for (size_t index = 0; index < pool.size(); ++index) {
            fileIfFileable(index);
        }
    }
    built = true;
    indexed = &pool;
    indexedSize = pool.size();
}

Enemy* EnemyGrid::firstHit(const Pool& pool, Projectile* shot) {
    if (!shot->isActive() || shot->isHostile()) {
        return nullptr;
    }
    if (pool.size() > std::numeric_limits<uint32_t>::max()) {
        return firstHittableFrom(pool, shot);
    }
    if (!built || indexed != &pool || indexedSize != pool.size()) {
        build(pool);
    }
    const Span across = span(shot->x, shot->width);
    const Span down = span(shot->y, shot->height);
    if (across.low < left || across.high > right || down.low < top || down.high > bottom) {
        return firstHittableFrom(pool, shot);
    }

    // Each cell lists its enemies in pool order, so a cell is done at its first hit, or at
    // the first enemy that comes after the best hit found so far.
    uint32_t best = std::numeric_limits<uint32_t>::max();
    const int firstColumn = static_cast<int>((across.low - left) / CELL_SIZE);
    const int lastColumn = static_cast<int>((across.high - left) / CELL_SIZE);
    const int firstRow = static_cast<int>((down.low - top) / CELL_SIZE);
    const int lastRow = static_cast<int>((down.high - top) / CELL_SIZE);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            for (uint32_t index : cells[static_cast<size_t>(row) * columns + column]) {
                if (index >= best) {
                    break;
                }
                Enemy* enemy = pool[index].get();
                if (hittable(enemy) && shot->collides(enemy)) {
                    best = index;
                    break;
                }
            }
        }
    }
    return best == std::numeric_limits<uint32_t>::max() ? nullptr : pool[best].get();
}
