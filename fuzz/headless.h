#pragma once

// Shared set-up of the fuzz targets: the library without a display, as the unit tests run
// it, the back buffer and no sound output.

#include <allegro.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "resources/bitmapmanager.h"
#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "weapons/weaponfactory.h"
#include "world/enemyfactory.h"

namespace fuzzing {

inline void startHeadless() {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::abort();
    }
    set_color_depth(GameManager::COLOR_DEPTH);
    GameManager::buffer = create_bitmap(GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT);
    clear_bitmap(GameManager::buffer);
    Audio::setLibraryOutput(false);
}

// Moves into a private folder holding the movement scripts the swirls read. libFuzzer
// reads and writes corpus folders by the names it was given, so a target that calls this
// must be given absolute ones (scripts/fuzz.sh does).
// The folder is made in the system's temporary folder (TMPDIR where set) and goes when the
// target exits normally; one left by a crash, or by AFL++, which ends its targets with a
// signal, holds nothing but the scripts.
inline void enterScriptFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvash-fuzz-XXXXXX").string();
    static std::filesystem::path dir;
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    dir = pattern;
    std::filesystem::create_directories(dir / "ai");
    for (const char* script : EnemyFactory::SCRIPTS) {
        std::ofstream(dir / script) << "[1 0][0 1]\n";
    }
    std::filesystem::current_path(dir);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
}

// Null entries for every sound and song, as the game's tables hold once play is set up with
// files that failed to load. Without them the first lookup of a key would add its entry, and
// the next input would run other code than the same input run again.
inline void registerSilence() {
    for (const SoundKeys key : {SFX_VULCAN, SFX_BEAM, SFX_METEOR_DESTROYED, SFX_POWER_UP}) {
        SoundManager::addSample(key, static_cast<SAMPLE*>(nullptr));
    }
    for (const MIDIKeys key : {MIDI_STAGE1, MIDI_BOSS1, MIDI_VICTORY}) {
        SoundManager::addMIDI(key, static_cast<MIDI*>(nullptr));
    }
}

// The player's ship as PlayState::init builds it; the behaviours aim at it.
inline Ship* makeShip() {
    Ship* ship = new Ship(50, 50, 50, 40, 3, 15, 1000, STATUS_ALIVE, 150);
    ship->addWeapon(WEAPON_VULCAN_GUN, WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    ship->setCurrentWeapon(WEAPON_VULCAN_GUN);
    ship->move(0, GameManager::GAME_HEIGHT / 2);
    return ship;
}

} // namespace fuzzing
