#pragma once

#include <allegro.h>

// Every sample and song the game starts goes through here. A sample that failed to load
// (null) is played as silence instead of reaching the library, and tests can count what
// was started without listening.
namespace Audio {

struct Record {
    int samplesRequested = 0; // every playSample call, null samples included
    int samplesStarted = 0;   // calls that reached the library's mixer
    SAMPLE* lastSample = nullptr;
    int lastVolume = 0;
    int lastPan = 0;
    int lastFrequency = 0;
    int lastLoop = 0;
    int midiStarted = 0;
    MIDI* lastMidi = nullptr;
    int midiStopped = 0;
    int midiPaused = 0;
    int midiResumed = 0;
};

// How every sound effect is started: full volume, from the middle of the stereo field
// (0 is hard left, 255 hard right), at twice the recorded pitch (1000 is as recorded).
constexpr int EFFECT_VOLUME = 255;
constexpr int EFFECT_PAN = 128;
constexpr int EFFECT_FREQUENCY = 2000;

void playSample(SAMPLE* sample, int volume, int pan, int frequency, int loop);
// Every sound effect of the game, as above, without looping.
void playEffect(SAMPLE* sample);
// A null song stops whatever is playing, as the library does.
void playMidi(MIDI* midi, int loop);
void stopMidi();
// Holds the song where it is and goes on from there; harmless with no song or no driver.
void pauseMidi();
void resumeMidi();
// Loads the synthesiser's instruments for every song of the patch set, once per run: a song
// started later (the boss's, the fanfare) then starts within the tick instead of stalling
// the loop while its instruments are read. Harmless with no sound or no patch set.
void loadSongPatches();

Record& record();
void resetRecord();

// Tests without an installed sound system keep the calls out of the library.
void setLibraryOutput(bool enabled);

} // namespace Audio
