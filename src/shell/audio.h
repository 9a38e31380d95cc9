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

void playSample(SAMPLE* sample, int volume, int pan, int frequency, int loop);
// Every sound effect of the game: full volume, pan 0 (full left, not the centre),
// frequency 2000 (twice the recorded pitch), no looping.
void playEffect(SAMPLE* sample);
// A null song stops whatever is playing, as the library does.
void playMidi(MIDI* midi, int loop);
void stopMidi();
// Holds the song where it is and goes on from there; harmless with no song or no driver.
void pauseMidi();
void resumeMidi();

Record& record();
void resetRecord();

// Tests without an installed sound system keep the calls out of the library.
void setLibraryOutput(bool enabled);

} // namespace Audio
