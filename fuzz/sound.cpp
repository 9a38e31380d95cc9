// A sound effect as the game takes it in: checked, loaded from its bytes, registered and
// played (the play stops short of the mixer, which runs only with a sound driver).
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
    SAMPLE* sample = ContentFile::sampleFromBytes(data, size, fault);
    if (sample) {
        // What the checks promise the mixer: a sane rate and at least one sample frame.
        if (sample->freq < 1000 || sample->freq > 96000 || sample->len < 1 ||
            (sample->bits != 8 && sample->bits != 16)) {
            __builtin_trap();
        }
        SoundManager::addSample(SFX_VULCAN, sample);
        Audio::playSample(SoundManager::getSample(SFX_VULCAN), 255, 0, 1000, 0);
        SoundManager::removeAllSample();
    }
    return 0;
}
