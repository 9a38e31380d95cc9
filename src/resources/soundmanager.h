#pragma once

#include <allegro.h>
#include <map>

enum SoundKeys { SFX_VULCAN = 0, SFX_BEAM = 1, SFX_METEOR_DESTROYED = 2, SFX_POWER_UP = 3 };

// 1 belongs to no song.
enum MIDIKeys {
    MIDI_STAGE1 = 0,
    MIDI_BOSS1 = 2,
    MIDI_VICTORY = 3,
    MIDI_STAGE2 = 4,
    MIDI_BOSS2 = 5,
    MIDI_STAGE3 = 6,
    MIDI_BOSS3 = 7
};

// The game's sound effects and songs, one table each, kept like the bitmaps of
// BitmapManager: the registry owns what it holds, entries may be null. Unlike bitmaps,
// asking for a key without an entry creates a null entry.
class SoundManager {
  public:
    static SAMPLE* addSample(SoundKeys key, SAMPLE* sample);
    // Loads through ContentFile (checked first). A failed load is stored as a null entry and
    // not reported.
    static SAMPLE* addSample(SoundKeys key, const char* fileName);
    static SAMPLE* getSample(SoundKeys key);
    static bool lookupSample(SoundKeys key);
    static void removeSample(SoundKeys key);
    static void removeAllSample();

    // Loads a song through ContentFile (checked first) for a caller that keeps it; a failed
    // load shows a message box naming the file and returns null.
    static MIDI* loadMIDI(const char* fileName);
    static MIDI* addMIDI(MIDIKeys key, MIDI* midi);
    // Loads as loadMIDI does, then stores the result, null included.
    static MIDI* addMIDI(MIDIKeys key, const char* fileName);
    // For a song the game can do without: a file that is not there is stored as a null
    // entry without a message; a file that is there but does not load is reported as above.
    static MIDI* addOptionalMIDI(MIDIKeys song, const char* fileName);
    static MIDI* getMIDI(MIDIKeys key);
    static bool lookupMIDI(MIDIKeys key);
    static void removeMIDI(MIDIKeys key);
    static void removeAllMIDI();

  private:
    SoundManager() = delete;
    // Declared in this order so the sample table is built first and torn down last.
    static std::map<SoundKeys, SAMPLE*> sampleTable;
    static std::map<MIDIKeys, MIDI*> midiTable;
};
