#include "sprites/cylops.h"

#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "weapons/weaponfactory.h"

Cyclops::Cyclops(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
                 Status initialStatus, int initialLife, int initialRecoveryRate)
    : Boss(initialX, initialY, initialWidth, initialHeight, initialSpeed, initialStatus,
           initialLife, initialRecoveryRate, BMP_BOSS1_NORMAL, BMP_BOSS1_HIT, BMP_BOSS1_DYING,
           SoundManager::getMIDI(MIDI_BOSS1)),
      RackCarrier(*this, true, FACING_DIRECTION) {
    direction = DIRECTION_LEFT;
    // The vulcan gun is carried but never selected.
    addWeapon(WEAPON_VULCAN_GUN, WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    addWeapon(WEAPON_VIPER_BEAM, WeaponFactory::getWeapon(WEAPON_VIPER_BEAM));
    setCurrentWeapon(WEAPON_VIPER_BEAM);
    getCurrentWeapon()->incrementWeaponLevel();
    getCurrentWeapon()->incrementWeaponLevel();
}

// The weapon is placed and recharged here in every status; while the behaviour runs it
// places and recharges it again, so the beam recharges twice a tick and its shots start
// from where this step put it.
void Cyclops::update() {
    // The boss's song takes over once, when the left edge first comes on screen.
    if (x < GameManager::GAME_WIDTH && !musicStarted) {
        musicStarted = true;
        Audio::stopMidi();
        Audio::playMidi(bossMusic, 0);
    }
    updateHitAndDyingLook();
    carryWeapon();
    recover();
    runAction();
}

void Cyclops::move(int newX, int newY) {
    this->x = newX;
    this->y = newY;
}

void Cyclops::draw() {
    drawFrame(currentAnimation);
}

// The base overlap rule, except that the other box must reach SAFE_TOP_BAND rows below the
// boss's top edge.
bool Cyclops::collides(const Sprite* other) const {
    return overlaps(other->x, other->y, other->width, other->height, SAFE_TOP_BAND);
}
