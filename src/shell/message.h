#pragma once

#include <cstddef>

// The game's message boxes. Every text goes through allegro_message; the latest KEPT are also
// kept, so tests can check what the player was told (Seams::messagesShown).
namespace Message {

inline constexpr std::size_t KEPT = 32;

void show(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Message
