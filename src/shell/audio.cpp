/*
 * Forwards sound and music calls to the library and notes each in one shared record. The notes are
 * made before the output switch is consulted, so the counts are the same with output off.
 */
#include "shell/audio.h"

namespace Audio {
namespace {
Record current;
bool libraryOutput = true;
bool patchesLoaded = false;
} // namespace

void playSample(SAMPLE* sample, int volume, int pan, int frequency, int loop) {
    ++current.samplesRequested;
    current.lastSample = sample;
    current.lastVolume = volume;
    current.lastPan = pan;
    current.lastFrequency = frequency;
    current.lastLoop = loop;
    // A null sample is counted as requested but not as started, so the two counts differ by the
    // nulls.
    if (!sample) {
        return;
    }
    ++current.samplesStarted;
    if (libraryOutput) {
        play_sample(sample, volume, pan, frequency, loop);
    }
}

void playEffect(SAMPLE* sample) {
    playSample(sample, EFFECT_VOLUME, EFFECT_PAN, EFFECT_FREQUENCY, 0);
}

void playMidi(MIDI* midi, int loop) {
    ++current.midiStarted;
    current.lastMidi = midi;
    if (libraryOutput) {
        play_midi(midi, loop);
    }
}

void stopMidi() {
    ++current.midiStopped;
    if (libraryOutput) {
        stop_midi();
    }
}

void pauseMidi() {
    ++current.midiPaused;
    if (libraryOutput) {
        midi_pause();
    }
}

void resumeMidi() {
    ++current.midiResumed;
    if (libraryOutput) {
        midi_resume();
    }
}

void loadSongPatches() {
    // With output off the flag stays false, so a later call with output on can still load.
    if (patchesLoaded || !libraryOutput) {
        return;
    }
    // Set before the driver is looked at: a call that finds nothing to load uses up the one
    // attempt.
    patchesLoaded = true;
    // Without an installed sound system the library's MIDI driver is its silent stand-in.
    if (midi_driver && midi_driver->load_patches) {
        load_midi_patches();
    }
}

Record& record() {
    return current;
}

// Clears the notes in place, so a reference from record() stays valid; the output switch and the
// patch flag are untouched.
void resetRecord() {
    current = Record{};
}

void setLibraryOutput(bool enabled) {
    libraryOutput = enabled;
}

} // namespace Audio
