#include "resources/soundmanager.h"

#include "resources/contentfile.h"
#include "resources/registrytable.h"
#include "shell/message.h"

std::map<SoundKeys, SAMPLE*> SoundManager::sampleTable;
std::map<MIDIKeys, MIDI*> SoundManager::midiTable;

SAMPLE* SoundManager::addSample(SoundKeys key, SAMPLE* sample) {
    return sampleTable.try_emplace(key, sample).first->second;
}

SAMPLE* SoundManager::addSample(SoundKeys key, const char* fileName) {
    SAMPLE* loaded = ContentFile::loadSample(fileName);
    sampleTable.try_emplace(key, loaded);
    return loaded;
}

// operator[] on purpose: a key without an entry gets a null one.
SAMPLE* SoundManager::getSample(SoundKeys key) {
    return sampleTable[key];
}

bool SoundManager::lookupSample(SoundKeys key) {
    return sampleTable.count(key) != 0;
}

void SoundManager::removeSample(SoundKeys key) {
    RegistryTable::removeEntry(sampleTable, key, destroy_sample);
}

void SoundManager::removeAllSample() {
    RegistryTable::removeEveryEntry(sampleTable, destroy_sample);
}

MIDI* SoundManager::addMIDI(MIDIKeys key, MIDI* midi) {
    return midiTable.try_emplace(key, midi).first->second;
}

MIDI* SoundManager::addMIDI(MIDIKeys key, const char* fileName) {
    MIDI* loaded = ContentFile::loadSong(fileName);
    if (!loaded) {
        Message::show("Error reading MIDI file '%s'\n", fileName);
    }
    midiTable.try_emplace(key, loaded);
    return loaded;
}

MIDI* SoundManager::getMIDI(MIDIKeys key) {
    return midiTable[key];
}

bool SoundManager::lookupMIDI(MIDIKeys key) {
    return midiTable.count(key) != 0;
}

void SoundManager::removeMIDI(MIDIKeys key) {
    RegistryTable::removeEntry(midiTable, key, destroy_midi);
}

void SoundManager::removeAllMIDI() {
    RegistryTable::removeEveryEntry(midiTable, destroy_midi);
}
