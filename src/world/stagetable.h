#pragma once

#include <span>

#include "resources/soundmanager.h"

// What makes one stage's boss harder than another's. The boss behaves alike in every
// stage: it flies in at `speed` pixels a tick, patrols, and fires bursts only at a ship
// level with the rows it patrols.
struct BossParameters {
    int life;
    int speed;
    // Taken off the boss's recovery counter per tick: how soon its hit flash ends.
    int recoveryRate;
    // Ticks a burst of its beam lasts.
    int burstLength;
    // A burst begins in a tick of patrol with the ship level with the boss on a throw of
    // one face of a die with this many faces.
    int fireOdds;
};

// One stage of the game: its two grid files, its backdrop tile, its songs and its boss.
struct Stage {
    const char* levelFile;
    const char* propsFile;
    const char* backdrop;
    MIDIKeys songKey;
    const char* song;
    MIDIKeys bossSongKey;
    const char* bossSong;
    BossParameters boss;
};

// The stages in the order they are played; stage n (from 1) is row n - 1. Adding a stage
// is a row here, its files in data/ and tools/, and its two song keys.
namespace StageTable {

inline constexpr Stage STAGES[] = {
    // The first stage's boss is the one the game always had.
    {"levels/level_01.lvl",
     "levels/props_01.kvp",
     "graphics/bg.bmp",
     MIDI_STAGE1,
     "music/stage1.mid",
     MIDI_BOSS1,
     "music/boss1.mid",
     {1000, 1, 1, 100, 10}},
    {"levels/level_02.lvl",
     "levels/props_02.kvp",
     "graphics/bg_02.bmp",
     MIDI_STAGE2,
     "music/stage2.mid",
     MIDI_BOSS2,
     "music/boss2.mid",
     {1500, 1, 1, 120, 8}},
    {"levels/level_03.lvl",
     "levels/props_03.kvp",
     "graphics/bg_03.bmp",
     MIDI_STAGE3,
     "music/stage3.mid",
     MIDI_BOSS3,
     "music/boss3.mid",
     {1700, 1, 1, 150, 6}},
};

inline constexpr int COUNT = static_cast<int>(std::size(STAGES));

inline std::span<const Stage> all() {
    return STAGES;
}

// The row of stage `level` (from 1), or null for a number no stage has.
inline const Stage* find(int level) {
    return level >= 1 && level <= COUNT ? &STAGES[level - 1] : nullptr;
}

} // namespace StageTable
