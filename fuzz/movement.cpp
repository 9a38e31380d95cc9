// The movement-script reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/headless.h"
#include "resources/contentfile.h"
#include "world/movementgenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static's initialiser runs on the first input only, so Allegro is installed and the back
    // buffer created once per process.
    static const bool ready = (fuzzing::startHeadless(), true);
    (void)ready;
    PACKFILE* script = ContentFile::openBytes(data, size);
    const MovementGenerator::Movement movement =
        MovementGenerator::generateMovementFromFile(script, "");
    pack_fclose(script);
    // Every pair starts at a '[' of its own.
    if (movement.size() > static_cast<size_t>(std::count(data, data + size, '['))) {
        // Ends the process so the fuzzer reports this input; "[1 0][0 1]" has two brackets, so a
        // third pair would trap.
        __builtin_trap();
    }
    return 0;
}
