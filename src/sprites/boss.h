#pragma once

#include <allegro.h>

#include "sprites/sprite.h"

class Action;
class Animation;

// Base of the end-of-level enemy: life points, hit flash and dying sequence as an ordinary
// enemy, plus its own song.
class Boss : public Sprite {
  public:
    // Counter value set by every hit.
    static constexpr int RECOVERY_AFTER_HIT = 2;

    Boss() = default;
    // Deletes the three animations and the action; the song belongs to the sound registry.
    ~Boss() override;

    Boss(const Boss&) = delete;
    Boss& operator=(const Boss&) = delete;

    virtual void setBossMusic(MIDI* music);
    virtual MIDI* getBossMusic() const;
    // The boss takes over the action and deletes it with itself; an action it ran before is
    // deleted here.
    virtual void setAction(Action* action);
    virtual bool isDying() const;
    // Does not look at the status: the play state only hits a boss that is neither dying nor
    // dead.
    virtual void takeDamage(int damage);

    void recover();
    bool isRecovering() const { return recoveryCounter > 0; }

    int getLife() const { return life; }
    int getRecoveryCounter() const { return recoveryCounter; }
    bool isMusicStarted() const { return musicStarted; }
    Action* getAction() const { return action; }
    Animation* getNormalAnimation() const { return normalAnimation; }
    Animation* getHitAnimation() const { return hitAnimation; }
    Animation* getDyingAnimation() const { return dyingAnimation; }
    Animation* getCurrentAnimation() const { return currentAnimation; }

  protected:
    MIDI* bossMusic = nullptr;
    Animation* normalAnimation = nullptr;
    Animation* hitAnimation = nullptr;
    Animation* dyingAnimation = nullptr;
    Action* action = nullptr;
    int recoveryCounter = 0;
    int recoveryRate = 0;
    int life = 0;
    bool dyingSoundPlayed = false;
    bool musicStarted = false;
};
