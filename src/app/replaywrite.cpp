/*
 * Writes a Replay::Game as text: the header lines, the key lines, the digests if there are any,
 * and the closing "end".
 */
#include "app/replay.h"

namespace Replay {

std::string format(const Game& game) {
    std::string text = std::string(MAGIC) + " " + std::to_string(FORMAT_VERSION) + "\n";
    text += "game " + game.gameVersion + "\n";
    text += "data " + hex(game.dataHash) + "\n";
    text += "rand " + std::to_string(game.randDrawn) + "\n";
    text += "ticks " + std::to_string(game.keys.size()) + "\n";
    // A line is written only where the set changes: sets 1, 1, 2 give lines for ticks 0 and 2.
    // Tick 0 has one in any case, as the reader demands it.
    for (std::size_t tick = 0; tick < game.keys.size(); ++tick) {
        if (tick == 0 || game.keys[tick] != game.keys[tick - 1]) {
            text += std::to_string(tick) + " " + keyLetters(game.keys[tick]) + "\n";
        }
    }
    if (!game.digests.empty()) {
        text += "digests\n";
        for (const TickDigest& entry : game.digests) {
            text += std::to_string(entry.tick) + " " + hex(entry.digest) + "\n";
        }
    }
    text += "end\n";
    return text;
}

std::string keyLetters(uint8_t keys) {
    std::string letters;
    for (std::size_t bit = 0; bit < KEY_LETTERS.size(); ++bit) {
        if (keys & (1u << bit)) {
            letters += KEY_LETTERS[bit];
        }
    }
    // The dash keeps a second field on the line when no key is held.
    return letters.empty() ? "-" : letters;
}

std::string hex(uint64_t value) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    // Filled from the last digit back, so leading zeros stay: 255 gives fourteen zeros, then "ff".
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = DIGITS[value & 0xf];
        value >>= 4;
    }
    return text;
}

} // namespace Replay
