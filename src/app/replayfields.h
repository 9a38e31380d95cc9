#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The lines of a recording and their fields, checked as strictly as the file is written.
namespace Replay {
struct Game;
}

namespace Replay::Fields {

// The lines of a text already checked to end in '\n', read one after the other. Errors name
// the line the cursor stands on, counted from 1.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text);

    bool atEnd() const { return at >= lines.size(); }
    std::string_view line() const { return lines[at]; }
    bool lastLine() const { return at + 1 >= lines.size(); }
    void next() { ++at; }
    // Splits the current line into `first` and `second`; false when it is not two fields.
    bool fields();

    std::string error(const std::string& what) const { return errorAt(at, what); }
    static std::string errorAt(std::size_t index, const std::string& what);

    std::string_view first;
    std::string_view second;

  private:
    std::vector<std::string_view> lines;
    std::size_t at = 0;
};

// Printable text in whole lines, or why not: checked before any line is trusted.
std::string checkText(std::string_view text);

// The first line and the header: each field once, in order. The tick count sizes `game.keys`.
// Leaves the cursor on the first key line.
std::string readHeader(LineCursor& lines, Game& game);

// Two fields separated by exactly one space, neither empty.
bool splitTwo(std::string_view line, std::string_view& first, std::string_view& second);

// A decimal number without sign or leading zeros, at most `max`.
bool parseNumber(std::string_view text, uint64_t max, uint64_t& value);

// Exactly 16 lower-case hex digits, as hex() writes them.
bool parseFileHex(std::string_view text, uint64_t& value);

// "-" or letters of KEY_LETTERS, each at most once, in any order. Returns an empty string or
// what is wrong.
std::string parseKeys(std::string_view text, uint8_t& keys);

} // namespace Replay::Fields
