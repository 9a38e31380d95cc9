#pragma once

#include <memory>

#include "sprites/animation.h"
#include "sprites/sprite.h"
#include "weapons/weaponcarrier.h"

// The player's craft. After a hit it recovers for a while: it blinks and the play state
// does not hurt it again until the counter has run down. Its weapons are on the player's
// side and fire ahead, to the right; the ship keeps the first weapon added under a type.
//
// Once destroyed (the play state decides when) it is dying for EXPLOSION_TICKS updates,
// drawn as an explosion over its box, then dead: nothing is drawn and nothing reaches it.
class Ship : public Sprite, public RackCarrier {
  public:
    // Counter value set by every hit.
    static constexpr int RECOVERY_AFTER_HIT = 1000;
    // Rows at the top of the box that nothing collides with.
    static constexpr int SAFE_TOP_BAND = 20;
    // Updates the explosion lasts: its four frames shown a fifth of a second each.
    static constexpr int EXPLOSION_TICKS = 80;
    // Side of the square the explosion is drawn in, centred on the ship's box.
    static constexpr int EXPLOSION_SIZE = 64;

    // Note that the rate comes before the counter.
    Ship(int x, int y, int width, int height, int speed, int recoveryRate, int recoveryCounter,
         Status status, int life);
    // The animation goes with the ship, the weapons with its carrier part.
    ~Ship() override = default;

    Ship(const Ship&) = delete;
    Ship& operator=(const Ship&) = delete;

    void update() override;
    void move(int x, int y) override;
    void draw() override;
    bool collides(const Sprite* other) const override;

    void setLife(int life);
    int getLife() const { return life; }
    // Does not look at the recovery state; the play state decides when the ship is hurt.
    void takeDamage(int damage);
    void recover();
    // Protected as at the start of a game: nothing hurts the ship until `counter` has been
    // worn off at its recovery rate.
    void protect(int counter) { recoveryCounter = counter; }
    bool isRecovering() const { return recoveryCounter > 0; }

    // Starts the explosion: the ship is dying from now on and no longer recovers or carries
    // its weapons. Plays the destruction sound. A ship already destroyed stays as it is.
    void destroy();
    // Dying or dead: the ship takes no input, collects nothing and cannot be hit.
    bool isDestroyed() const { return status == STATUS_DYING || status == STATUS_DEAD; }
    // Updates since destroy(); 0 before it.
    int getExplosionTicks() const { return explosionTicks; }
    Animation* getExplosionAnimation() const { return explosionAnimation.get(); }

    int getRecoveryCounter() const { return recoveryCounter; }
    int getRecoveryRate() const { return recoveryRate; }
    Animation* getFlyingAnimation() const { return flyingAnimation.get(); }

  private:
    int life;
    int recoveryCounter;
    int recoveryRate;
    std::unique_ptr<Animation> flyingAnimation;
    std::unique_ptr<Animation> explosionAnimation;
    int explosionTicks = 0;
};
