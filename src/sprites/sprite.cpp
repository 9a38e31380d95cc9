#include "sprites/sprite.h"

#include "shell/gamemanager.h"

// Strict comparisons: boxes that only touch along an edge or at a corner overlap.
bool Sprite::intersects(int left, int top, int width, int height) {
    if (x + this->width < left) {
        return false;
    }
    if (left + width < x) {
        return false;
    }
    if (y + this->height < top) {
        return false;
    }
    if (top + height < y) {
        return false;
    }
    return true;
}

bool Sprite::collides(Sprite* other) {
    return Sprite::intersects(other->x, other->y, other->width, other->height);
}

void Sprite::setStatus(Status status) {
    this->status = status;
}

bool Sprite::isVisible() {
    return 0 < x && x < GameManager::screenWidth() && 0 < y && y < GameManager::screenHeight();
}

bool Sprite::isAlive() {
    return status == STATUS_ALIVE;
}

bool Sprite::isDead() {
    return status == STATUS_DEAD;
}

bool Sprite::isRetreating() {
    return status == STATUS_RETREATING;
}
