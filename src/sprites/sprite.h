#pragma once

#include <allegro.h>

class Animation;

// Life state of a sprite. 1, 2 and 5 are unused.
enum Status { STATUS_ALIVE = 0, STATUS_RETREATING = 3, STATUS_DYING = 4, STATUS_DEAD = 6 };

// Facing of a weapon-carrying sprite: left fires at FIRE_ANGLE_LEFT (145), right at
// FIRE_ANGLE_RIGHT (0); see weapons/weapon.h.
inline constexpr int DIRECTION_LEFT = 2;
inline constexpr int DIRECTION_RIGHT = 3;

// Base of everything in the play field. (x, y) is the top-left corner of the collision box,
// which spans x..x+width and y..y+height, both ends included. The base owns nothing: the
// kinds own their animations, the registry owns the bitmaps.
class Sprite {
  public:
    Sprite() = default;
    virtual ~Sprite() = default;

    virtual int getX() const { return x; }
    virtual int getY() const { return y; }
    virtual int getSpeed() const { return speed; }
    virtual void update() = 0;
    virtual void move(int x, int y) = 0;
    // Draws into GameManager::buffer.
    virtual void draw() = 0;
    // Overlap with the rectangle at (left, top) of the given width and height.
    virtual bool intersects(int left, int top, int width, int height) const;
    virtual bool collides(const Sprite* other) const;
    virtual void setStatus(Status status);
    // Only the top-left corner counts: strictly inside the screen on both axes.
    virtual bool isVisible() const;
    virtual bool isAlive() const;
    virtual bool isDead() const;
    virtual bool isRetreating() const;

    // The overlap rule behind intersects and collides, with the other box given by its
    // left, top, width and height; topBand rows at the top of this box never collide.
    bool overlaps(int left, int top, int width, int height, int topBand) const;

    // Draws the animation's current frame at (x, y) into the back buffer; a frame cut from
    // a picture that failed to load is null and draws nothing.
    void drawFrame(Animation* animation) const;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    Status getStatus() const { return status; }
    int getDirection() const { return direction; }

    // Public: the behaviours steer their sprite's position and speed directly.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Pixels per tick; which axis and sign is up to the kind and its behaviour.
    int speed = 0;
    Status status = STATUS_ALIVE;
    int direction = 0;
    // Still image of kinds drawn without animation, never owned through this pointer: the
    // kind that sets it keeps it alive (the prop holds its own piece as an OwnedBitmap).
    BITMAP* bitmap = nullptr;
    // Points at one of the kind's own animations, never owned through this pointer.
    Animation* currentAnimation = nullptr;

  protected:
    // What every kind's constructor sets first: where its box starts, its size, its speed.
    void setBoxAndSpeed(int newX, int newY, int newWidth, int newHeight, int newSpeed) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
        speed = newSpeed;
    }
};
