#pragma once

#include "sprites/sprite.h"
#include "weapons/weapon.h"
#include "weapons/weaponcarrier.h"

// A weapon that only counts what its carrier's behaviour does with it.
class RecordingWeapon : public Weapon {
  public:
    void dragWeapon(int toX, int toY) override {
        x = toX;
        y = toY;
        ++drags;
    }
    void fire(int) override { ++fires; }
    void recharge() override {
        --charge;
        ++recharges;
    }
    void fullCharge() override { charge = 0; }
    const char* getWeaponName() const override { return "Recorder"; }

    int drags = 0;
    int fires = 0;
    int recharges = 0;
};

// A sprite that carries one recording weapon and counts fireWeapon calls, so a behaviour's
// decisions can be read tick by tick whatever a real weapon's fire rate would allow.
class RecordingCarrier : public Sprite, public WeaponCarrier {
  public:
    RecordingCarrier(int left, int top, int w, int h, int pixelsPerTick) {
        x = left;
        y = top;
        width = w;
        height = h;
        speed = pixelsPerTick;
        status = STATUS_ALIVE;
    }
    void update() override {}
    void move(int toX, int toY) override {
        x = toX;
        y = toY;
    }
    void draw() override {}

    std::unique_ptr<Weapon> addWeapon(WeaponTypes, std::unique_ptr<Weapon> offered) override {
        return offered;
    }
    void setCurrentWeapon(WeaponTypes) override {}
    Weapon* getCurrentWeapon() override { return &weapon; }
    void fullChargeWeapon() override {}
    void fireWeapon() override { ++fireCalls; }
    void upgradeWeapon() override {}

    RecordingWeapon weapon;
    int fireCalls = 0;
};
