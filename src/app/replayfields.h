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
    // Lines are found one at a time as the cursor moves: a file of millions of lines is not
    // held a second time as a table of its lines.
    explicit LineCursor(std::string_view whole) : text(whole) { take(); }

    bool atEnd() const { return start >= text.size(); }
    std::string_view line() const { return current; }
    bool lastLine() const { return following >= text.size(); }
    void next() {
        start = following;
        ++at;
        take();
    }
    // Splits the current line into `first` and `second`; false when it is not two fields.
    bool fields();

    std::string error(const std::string& what) const { return errorAt(at, what); }
    static std::string errorAt(std::size_t index, const std::string& what);

    std::string_view first;
    std::string_view second;

  private:
    // The line from `start`: `current`, and where the one after it begins.
    void take();

    std::string_view text;
    std::size_t start = 0;
    std::size_t following = 0;
    std::size_t at = 0;
    std::string_view current;
};

// Printable text in whole lines, or why not: checked before any line is trusted.
std::string checkText(std::string_view text);

// Why a file whose first line is `line` (without its end) is no recording this game reads,
// or nothing: a reader can refuse a large file once it has read that far.
std::string checkFirstLine(std::string_view line);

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
