#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "sprites/boss.h"
#include "sprites/ship.h"
#include "support/tickscript.h"
#include "world/levelfixture.h"
#include "world/stagetable.h"

// A standard MIDI file with one empty track.
inline const std::string SILENT_SONG{"MThd\0\0\0\x06\0\x01\0\x01\0\x60"
                                     "MTrk\0\0\0\x04\0\xFF\x2F\0",
                                     26};

// A play state on small fixture stages: a folder holding every stage's level and props
// files (empty) and a black backdrop tile; stand-in sheets for every other picture (8 x 6 frames);
// a power-up sound that can be recognised and silent songs for every stage. The state has been
// through init() and holds a ship; tests load the level themselves or let run() do it.
class PlayFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Seams::clearMessages();
        std::filesystem::create_directories(dir.path / "graphics");
        BITMAP* tile = create_bitmap(64, 48);
        clear_bitmap(tile);
        for (const Stage& stage : StageTable::all()) {
            dir.write(stage.levelFile, "");
            dir.write(stage.propsFile, "");
            save_bitmap((dir.path / stage.backdrop).string().c_str(), tile, nullptr);
            dir.write(stage.song, SILENT_SONG);
            dir.write(stage.bossSong, SILENT_SONG);
        }
        destroy_bitmap(tile);
        cwd = std::make_unique<ScopedWorkingDir>(dir.path);

        levelfixture::registerSheets();
        powerUpSound = create_sample(8, 0, 11025, 16);
        SoundManager::addSample(SFX_POWER_UP, powerUpSound);

        beforeInit();
        state = PlayState::getInstance();
        state->init();
        stageSong = SoundManager::getMIDI(MIDI_STAGE1);
        ASSERT_NE(stageSong, nullptr);
        ASSERT_TRUE(Seams::messagesShown().empty());
        Audio::resetRecord();
        TickScript::releaseAll();
        // The key door keeps the set taken last; a test before this one in the same process
        // (as under Wine, where one process runs them all) may have left Escape in it.
        Input::setSource(nullptr);
        GameTimer::game_ticker = 0;
        clear_bitmap(GameManager::buffer);
    }

    void TearDown() override {
        Seams::setPresentHook(nullptr);
        Seams::clearCloseRequest();
        Input::forgetFocusLoss();
        Seams::setWaitHook(nullptr);
        state->unloadLevel(PlayState::currentLevel);
        delete state;
        levelfixture::releaseEverything();
        cwd.reset();
        Seams::clearMessages();
        Audio::resetRecord();
        TickScript::releaseAll();
        GameTimer::game_ticker = 0;
        clear_bitmap(GameManager::buffer);
    }

    // Adds to the fixture's files before the state loads them.
    virtual void beforeInit() {}

    Ship* ship() const { return PlayState::ship; }
    Boss* boss() const { return state->getBoss(); }

    // Ends the protection the ship starts with, so the next contact hurts it.
    void endProtection() const {
        while (ship()->isRecovering()) {
            ship()->recover();
        }
    }

    // One tick of play with these keys held and one tick owed.
    bool step(const TickScript::Keys& keys = {}) {
        TickScript::releaseAll();
        for (int k : keys) {
            key[k] = 1;
        }
        GameTimer::game_ticker = 1;
        return state->tick();
    }

    // An enemy of the level file's kind at (x, y), standing still, last in the pool.
    static Enemy* addEnemy(char kind, int x, int y) {
        Enemy* enemy = EnemyFactory::getEnemy(kind);
        enemy->move(x, y);
        enemy->speed = 0;
        EnemyFactory::enemyPool.emplace_back(enemy);
        return enemy;
    }

    // A vulcan shot at (x, y) standing still, last in the pool.
    static Projectile* addShot(bool hostile, int x, int y) {
        Projectile* shot = ProjectileFactory::getProjectile(PROJECTILE_VULCAN, 0, hostile);
        shot->move(x, y);
        shot->speed = 0;
        ProjectileFactory::projectilePool.emplace_back(shot);
        return shot;
    }

    // Puts the boss at (x, y) and keeps it there: with speed 0 its approach never ends.
    void holdBossAt(int x, int y) const {
        boss()->move(x, y);
        boss()->speed = 0;
    }

    TempDir dir;
    std::unique_ptr<ScopedWorkingDir> cwd;
    SAMPLE* powerUpSound = nullptr;
    MIDI* stageSong = nullptr;
    PlayState* state = nullptr;
};
