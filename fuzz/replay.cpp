// The replay-file reader: any bytes either fail with a reason or give a game whose text form
// reads back as the same game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay::Game game;
    const std::string error =
        Replay::parse(std::string_view(reinterpret_cast<const char*>(data), size), game);
    if (!error.empty()) {
        return 0;
    }
    Replay::Game again;
    if (!Replay::parse(Replay::format(game), again).empty() || !(again == game)) {
        __builtin_trap();
    }
    return 0;
}
