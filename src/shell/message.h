#pragma once

#include <string>
#include <vector>

// The game's message boxes. Every text goes through allegro_message and is also kept, so
// tests can check what the player was told.
namespace Message {

void show(const char* format, ...) __attribute__((format(printf, 1, 2)));

const std::vector<std::string>& shown();
void clear();

} // namespace Message
