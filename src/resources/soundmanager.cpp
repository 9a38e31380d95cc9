/*
 * Keeps samples and songs in two static tables, filled from ready objects or from files and
 * emptied through the shared removal helpers. An add never replaces an entry: the first one under
 * a key stays until it is removed, and a null entry holds its place just the same. Removal
 * destroys the item, so pointers handed out earlier must no longer be in use.
 */
#include "resources/soundmanager.h"

#include "resources/contentfile.h"
#include "resources/registrytable.h"
#include "shell/message.h"

std::map<SoundKeys, SAMPLE*> SoundManager::sampleTable;
std::map<MIDIKeys, MIDI*> SoundManager::midiTable;

// Returns what the table holds, which is the earlier sample when the key was taken; the one passed
// in is then not adopted.
SAMPLE* SoundManager::addSample(SoundKeys id, SAMPLE* sample) {
    return sampleTable.try_emplace(id, sample).first->second;
}

SAMPLE* SoundManager::addSample(SoundKeys id, const char* fileName) {
    SAMPLE* loaded = ContentFile::loadSample(fileName);
    sampleTable.try_emplace(id, loaded);
    return loaded;
}

// operator[] on purpose: a key without an entry gets a null one.
SAMPLE* SoundManager::getSample(SoundKeys id) {
    return sampleTable[id];
}

// True for null entries as well, including one that getSample has just created.
bool SoundManager::lookupSample(SoundKeys id) {
    return sampleTable.count(id) != 0;
}

void SoundManager::removeSample(SoundKeys id) {
    RegistryTable::removeEntry(sampleTable, id, destroy_sample);
}

void SoundManager::removeAllSample() {
    RegistryTable::removeEveryEntry(sampleTable, destroy_sample);
}

MIDI* SoundManager::addMIDI(MIDIKeys id, MIDI* midi) {
    return midiTable.try_emplace(id, midi).first->second;
}

MIDI* SoundManager::loadMIDI(const char* fileName) {
    MIDI* loaded = ContentFile::loadSong(fileName);
    if (!loaded) {
        Message::show("Error reading MIDI file '%s'\n", fileName);
    }
    return loaded;
}

MIDI* SoundManager::addMIDI(MIDIKeys id, const char* fileName) {
    MIDI* loaded = loadMIDI(fileName);
    midiTable.try_emplace(id, loaded);
    return loaded;
}

MIDI* SoundManager::addOptionalMIDI(MIDIKeys id, const char* fileName) {
    // Tested first because loadMIDI would show its message for an absent file too.
    if (!exists(fileName)) {
        midiTable.try_emplace(id, nullptr);
        return nullptr;
    }
    return addMIDI(id, fileName);
}

MIDI* SoundManager::getMIDI(MIDIKeys id) {
    return midiTable[id];
}

bool SoundManager::lookupMIDI(MIDIKeys id) {
    return midiTable.count(id) != 0;
}

void SoundManager::removeMIDI(MIDIKeys id) {
    RegistryTable::removeEntry(midiTable, id, destroy_midi);
}

void SoundManager::removeAllMIDI() {
    RegistryTable::removeEveryEntry(midiTable, destroy_midi);
}
