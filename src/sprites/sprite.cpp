#include "sprites/sprite.h"

#include "shell/gamemanager.h"
#include "sprites/animation.h"

// Strict comparisons: boxes that only touch along an edge or at a corner overlap. With a
// top band, the other box must also reach that many rows below this box's top edge.
bool Sprite::overlaps(int left, int top, int newWidth, int newHeight, int topBand) const {
    if (x + this->width < left) {
        return false;
    }
    if (left + newWidth < x) {
        return false;
    }
    if (y + this->height < top) {
        return false;
    }
    if (top + newHeight < y + topBand) {
        return false;
    }
    return true;
}

bool Sprite::intersects(int left, int top, int newWidth, int newHeight) const {
    return overlaps(left, top, newWidth, newHeight, 0);
}

bool Sprite::collides(const Sprite* other) const {
    return overlaps(other->x, other->y, other->width, other->height, 0);
}

void Sprite::setStatus(Status newStatus) {
    this->status = newStatus;
}

bool Sprite::isVisible() const {
    return 0 < x && x < GameManager::GAME_WIDTH && 0 < y && y < GameManager::GAME_HEIGHT;
}

bool Sprite::isAlive() const {
    return status == STATUS_ALIVE;
}

bool Sprite::isDead() const {
    return status == STATUS_DEAD;
}

bool Sprite::isRetreating() const {
    return status == STATUS_RETREATING;
}

void Sprite::drawFrame(Animation* animation) const {
    // A frame from a corner right of or below the clipping rectangle changes no pixel. Many
    // enemies wait there, off screen; this spares their frames a trip through the cache.
    BITMAP* buffer = GameManager::buffer;
    if (buffer->clip && (x >= buffer->cr || y >= buffer->cb)) {
        return;
    }
    if (BITMAP* frame = animation->getCurrentAnimationFrame()) {
        draw_sprite(GameManager::buffer, frame, x, y);
    }
}
