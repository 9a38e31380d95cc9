// A song as the game takes it in: checked, loaded from its bytes, registered and started
// (the start stops short of the library's player, which runs only with a sound driver).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/headless.h"
#include "resources/contentfile.h"
#include "resources/soundmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzzing::startHeadless(), true);
    (void)ready;
    std::string fault;
    MIDI* song = ContentFile::songFromBytes(data, size, fault);
    if (song) {
        SoundManager::addMIDI(MIDI_STAGE1, song);
        Audio::playMidi(SoundManager::getMIDI(MIDI_STAGE1), 0);
        Audio::stopMidi();
        SoundManager::removeAllMIDI();
    }
    return 0;
}
