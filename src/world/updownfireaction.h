#pragma once

#include "world/action.h"

class Sprite;
class WeaponCarrier;

// The boss's behaviour: approach to three quarters of the screen width, then patrol up and
// down a fixed path and fire in bursts (of 100 ticks unless the stage says otherwise) when
// the target is level with it.
class UpDownFireAction : public Action {
  public:
    static constexpr int PATH_LENGTH = 400;
    static constexpr int BURST_LENGTH = 100;
    // The die thrown in every tick of patrol has FIRE_ODDS faces unless the stage says
    // otherwise; a burst begins on FIRE_FACE, so a die has at least that many.
    static constexpr int FIRE_ODDS = 10;
    static constexpr int FIRE_FACE = 5;
    // Patrolling moves along the path; a burst holds the boss still and fires every tick.
    enum FireMode { FIRE_MODE_PATROL = 0, FIRE_MODE_BURST = 2 };

    // The owner must also be a WeaponCarrier with a current weapon.
    UpDownFireAction(Sprite* owner, Sprite* target, int burstLength = BURST_LENGTH,
                     int fireOdds = FIRE_ODDS);
    ~UpDownFireAction() override = default;

    void performAction() override;

    Sprite* getOwner() const { return owner; }
    Sprite* getTarget() const { return target; }
    int getPathIndex() const { return pathIndex; }
    int getPathLength() const { return PATH_LENGTH; }
    // Vertical step of patrol tick i (0 to PATH_LENGTH - 1); the owner moves to y - step.
    int getPathEntry(int i) const;
    int getFireRoll() const { return fireRoll; }
    int getBurstLength() const { return burstLength; }
    int getFireOdds() const { return fireOdds; }
    int getBurstTicks() const { return burstTicks; }
    FireMode getFireMode() const { return fireMode; }

  private:
    // The patrol path in eight legs of 50 ticks: down 150 pixels, pause, up 150, pause, up
    // 150, pause, down 150, pause. A step is subtracted from y, so a negative one moves down.
    static constexpr int PATH_STEP = 3;
    static constexpr int LEG_LENGTH = PATH_LENGTH / 8;
    static constexpr int LEG_STEPS[8] = {-PATH_STEP, 0, PATH_STEP, 0, PATH_STEP, 0, -PATH_STEP, 0};

    // The three point into the level: not owned.
    Sprite* owner;
    Sprite* target;
    WeaponCarrier* carrier;
    int burstLength;
    int fireOdds;
    int pathIndex = 0;
    int fireRoll = 0;
    int burstTicks = 0;
    FireMode fireMode = FIRE_MODE_PATROL;
};
