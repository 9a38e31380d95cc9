#pragma once

#include <allegro.h>
#include <string>
#include <utility>
#include <vector>

// Reads movement scripts: text files of bracketed pairs of integers, "[dx dy]", any number
// per line, anything outside a group ignored.
class MovementGenerator {
  public:
    using Movement = std::vector<std::pair<int, int>>;

    // Longest line a script may hold; characters past it are dropped.
    static constexpr int MAX_LINE = 254;

    // Reads the whole script from a file the caller opened (and closes). The pairs come in
    // file order: line by line, left to right. A null file (the open failed) is reported
    // with a message box naming `openFailure`, the reason openTextFile gave, and gives no
    // pairs.
    static Movement generateMovementFromFile(PACKFILE* file, const std::string& openFailure);

  private:
    MovementGenerator() = delete;
};
