#include "sprites/boss.h"

#include "sprites/animation.h"
#include "sprites/lifecycle.h"
#include "world/action.h"

Boss::~Boss() {
    delete action;
    delete normalAnimation;
    delete hitAnimation;
    delete dyingAnimation;
}

void Boss::setBossMusic(MIDI* music) {
    bossMusic = music;
}

MIDI* Boss::getBossMusic() const {
    return bossMusic;
}

void Boss::setAction(Action* newAction) {
    if (this->action != newAction) {
        delete this->action;
    }
    this->action = newAction;
}

bool Boss::isDying() const {
    return status == STATUS_DYING;
}

void Boss::takeDamage(int damage) {
    life -= damage;
    recoveryCounter = RECOVERY_AFTER_HIT;
    if (life <= 0) {
        status = STATUS_DYING;
    }
}

void Boss::recover() {
    countDownRecovery(recoveryCounter, recoveryRate);
}
