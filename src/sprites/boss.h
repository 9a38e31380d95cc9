#pragma once

#include <allegro.h>

#include "sprites/destructible.h"

// Base of the end-of-level enemy: life points, hit flash and dying sequence as an ordinary
// enemy (all in Destructible), plus its own song.
class Boss : public Destructible {
  public:
    virtual void setBossMusic(MIDI* music);
    virtual MIDI* getBossMusic() const;
    // The boss takes over the action and deletes it with itself; an action it ran before is
    // deleted here.
    virtual void setAction(Action* action);
    virtual bool isDying() const;
    // Does not look at the status: the play state only hits a boss that is neither dying nor
    // dead.
    virtual void takeDamage(int damage);

    bool isMusicStarted() const { return musicStarted; }
    // The boss will not start its song when it comes on screen (the game is ending); a song
    // it started already is the caller's to stop.
    void forgoMusic() { musicStarted = true; }
    Animation* getNormalAnimation() const { return normalAnimation.get(); }

  protected:
    // The song belongs to the sound registry.
    Boss(int x, int y, int width, int height, int speed, Status status, int life, int recoveryRate,
         BitmapKeys normalSheet, BitmapKeys hitSheet, BitmapKeys dyingSheet, MIDI* music);

    MIDI* bossMusic;
    bool musicStarted = false;
};
