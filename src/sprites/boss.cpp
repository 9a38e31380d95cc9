/*
 * Answers the boss's virtual operations by forwarding them to the protected helpers of
 * Destructible, and keeps a borrowed pointer to the song for derived classes to play.
 */
#include "sprites/boss.h"

Boss::Boss(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
           Status initialStatus, int initialLife, int initialRecoveryRate, BitmapKeys normalSheet,
           BitmapKeys hitSheet, BitmapKeys dyingSheet, MIDI* music)
    : Destructible(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialStatus,
                   initialLife, initialRecoveryRate, normalSheet, hitSheet, dyingSheet),
      bossMusic(music) {}

void Boss::setBossMusic(MIDI* music) {
    // Only swaps the pointer: a song already playing is not stopped or restarted.
    bossMusic = music;
}

MIDI* Boss::getBossMusic() const {
    return bossMusic;
}

void Boss::setAction(Action* newAction) {
    adoptAction(newAction);
}

bool Boss::isDying() const {
    return dying();
}

void Boss::takeDamage(int damage) {
    hurt(damage);
}
