#include "sprites/cylops.h"

#include "resources/bitmapmanager.h"
#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "sprites/animation.h"
#include "sprites/lifecycle.h"
#include "weapons/weaponfactory.h"
#include "world/action.h"

Cyclops::Cyclops(int initialX, int initialY, int initialWidth, int initialHeight, int initialSpeed,
                 Status initialStatus, int initialLife, int initialRecoveryRate) {
    this->x = initialX;
    this->y = initialY;
    this->width = initialWidth;
    this->height = initialHeight;
    this->speed = initialSpeed;
    this->status = initialStatus;
    this->life = initialLife;
    this->recoveryRate = initialRecoveryRate;
    recoveryCounter = 0;
    dyingSoundPlayed = false;
    musicStarted = false;
    direction = DIRECTION_LEFT;

    bossMusic = SoundManager::getMIDI(MIDI_BOSS1);

    normalAnimation =
        new Animation(BitmapManager::getBitmap(BMP_BOSS1_NORMAL), 10, 4, EXTRACT_HORIZONTAL);
    hitAnimation =
        new Animation(BitmapManager::getBitmap(BMP_BOSS1_HIT), 10, 4, EXTRACT_HORIZONTAL);
    dyingAnimation =
        new Animation(BitmapManager::getBitmap(BMP_BOSS1_DYING), 10, 4, EXTRACT_HORIZONTAL);
    currentAnimation = normalAnimation;

    // The vulcan gun is carried but never selected.
    addWeapon(WEAPON_VULCAN_GUN, WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    addWeapon(WEAPON_VIPER_BEAM, WeaponFactory::getWeapon(WEAPON_VIPER_BEAM));
    setCurrentWeapon(WEAPON_VIPER_BEAM);
    getCurrentWeapon()->incrementWeaponLevel();
    getCurrentWeapon()->incrementWeaponLevel();
}

Cyclops::~Cyclops() = default;

// The weapon is placed and recharged here in every status; while the behaviour runs it
// places and recharges it again, so the beam recharges twice a tick and its shots start
// from where this step put it.
void Cyclops::update() {
    // The boss's song takes over once, when the left edge first comes on screen.
    if (x < GameManager::screenWidth() && !musicStarted) {
        musicStarted = true;
        Audio::stopMidi();
        Audio::playMidi(bossMusic, 0);
    }

    updateHitAndDyingLook(*this, normalAnimation, hitAnimation, dyingAnimation, isRecovering(),
                          dyingSoundPlayed);

    if (Weapon* weapon = weapons.current()) {
        weapon->dragWeapon(x + width, y + height / 2);
        weapon->recharge();
    }

    recover();

    if (action && status != STATUS_DYING && status != STATUS_DEAD) {
        action->performAction();
    }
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

void Cyclops::addWeapon(WeaponTypes type, Weapon* weapon) {
    weapons.add(type, weapon, true);
}

void Cyclops::setCurrentWeapon(WeaponTypes type) {
    // At the top of the nose; the update moves it to the middle of the edge.
    weapons.select(type, x + width, y);
}

Weapon* Cyclops::getCurrentWeapon() {
    return weapons.current();
}

Weapon* Cyclops::getWeapon(WeaponTypes type) const {
    return weapons.get(type);
}

void Cyclops::fullChargeWeapon() {
    weapons.fullCharge();
}

void Cyclops::fireWeapon() {
    weapons.fireFacing(direction);
}

void Cyclops::upgradeWeapon() {
    weapons.upgrade();
}
