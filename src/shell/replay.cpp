/*
 * Turns a recorded game into text and back, and computes the hashes that go with it. format()
 * writes a key line where the set changes, and parse() checks the text strictly from top to bottom
 * and spreads those lines out again to one set per tick. Parsing first checks the bytes and the
 * final line end, which the line splitter depends on, then walks one line index through header,
 * keys, optional digests and end. Errors come back as text, with the empty string for success.
 */
#include "shell/replay.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Replay {

namespace {

// The lines of a text that has already been checked to end in '\n', without their line ends
// (LF, or CR LF where a Windows editor or checkout has been at the file).
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // The final '\n' checked beforehand guarantees a match. Without it, end would be npos, end
        // + 1 would wrap to 0 and the loop would start over forever.
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Two fields separated by exactly one space, neither empty.
bool splitTwo(std::string_view line, std::string_view& first, std::string_view& second) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return false;
    }
    first = line.substr(0, space);
    second = line.substr(space + 1);
    // Looking for a second space refuses "a b c" and also a doubled space, which would leave the
    // second field starting with one.
    return !first.empty() && !second.empty() && second.find(' ') == std::string_view::npos;
}

// A decimal number without sign or leading zeros, at most `max`.
bool parseNumber(std::string_view text, uint64_t max, uint64_t& value) {
    // Nineteen digits stay below 2^64, so the sum below cannot overflow before it is compared with
    // max.
    if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) {
        return false;
    }
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value <= max;
}

// The file writes exactly 16 lower-case digits, as hex() does.
bool parseFileHex(std::string_view text, uint64_t& value) {
    return text.size() == 16 && parseHex(text, value, false);
}

// "-" or letters of KEY_LETTERS, each at most once, in any order.
std::string parseKeys(std::string_view text, uint8_t& keys) {
    keys = 0;
    if (text == "-") {
        return "";
    }
    for (char c : text) {
        // The letter's index is its bit number, so index 4 sets 0x10. Reordering KEY_LETTERS would
        // change what existing files mean.
        const std::size_t bit = KEY_LETTERS.find(c);
        if (bit == std::string_view::npos) {
            return std::string("unknown key letter '") + c +
                   "' (known: " + std::string(KEY_LETTERS) + ", or - for none)";
        }
        const auto mask = static_cast<uint8_t>(1u << bit);
        if (keys & mask) {
            return std::string("key letter '") + c + "' given twice";
        }
        keys |= mask;
    }
    return "";
}

// Takes a zero-based index and reports it counted from 1, as editors do.
std::string atLine(std::size_t index, const std::string& what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

} // namespace

std::string parse(std::string_view text, Game& game) {
    // Clears whatever the caller passed in. After a failure the fields read so far remain in it,
    // so the returned text must be checked before the game is used.
    game = Game{};
    if (text.empty()) {
        return "the file is empty";
    }
    std::size_t lineIndex = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A carriage return passes just before a line feed; elsewhere it counts as binary data, as
        // do tabs. Bytes from 0x80 up fail whether char is signed (below 0x20) or unsigned (above
        // 0x7e).
        const bool lineEndCr = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (c == '\n') {
            ++lineIndex;
        } else if ((c < 0x20 || c > 0x7e) && !lineEndCr) {
            return atLine(lineIndex, "not a replay file: it holds binary data");
        }
    }
    // Must come before splitLines(). It also catches a file cut off inside its last line, which
    // could otherwise read as a shorter valid value.
    if (text.back() != '\n') {
        return atLine(lineIndex, "the file ends in the middle of a line: it is truncated");
    }

    // The text is not empty and ends in '\n', so there is at least one line and lines[0] exists.
    const std::vector<std::string_view> lines = splitLines(text);
    std::size_t at = 0;
    std::string_view name;
    std::string_view value;

    // The first line names the file's kind and format before anything else is trusted.
    if (!splitTwo(lines[at], name, value) || name != MAGIC) {
        return atLine(at, "not a Korvash replay file (it must start with \"" + std::string(MAGIC) +
                              " " + std::to_string(FORMAT_VERSION) + "\")");
    }
    uint64_t number = 0;
    if (!parseNumber(value, UINT32_MAX, number)) {
        return atLine(at, "the format version is not a number");
    }
    if (number != FORMAT_VERSION) {
        return atLine(at, "format version " + std::to_string(number) +
                              "; this game reads version " + std::to_string(FORMAT_VERSION));
    }
    ++at;

    // The header: each field once, in this order.
    auto field = [&](std::string_view expected, std::string& error) -> bool {
        // On success the field's text is left in the outer `value`, and `at` stays put so that an
        // error in the value still names this line.
        if (at >= lines.size()) {
            error = atLine(at, "the file ends inside its header: it is truncated");
            return false;
        }
        if (!splitTwo(lines[at], name, value) || name != expected) {
            error = atLine(at, "expected \"" + std::string(expected) + " <value>\"");
            return false;
        }
        return true;
    };
    std::string error;
    if (!field("game", error)) {
        return error;
    }
    if (value.size() > 64) {
        return atLine(at, "the game version is longer than 64 characters");
    }
    game.gameVersion = value;
    ++at;
    if (!field("data", error)) {
        return error;
    }
    if (!parseFileHex(value, game.dataHash)) {
        return atLine(at, "the data hash is not 16 lower-case hex digits");
    }
    ++at;
    if (!field("rand", error)) {
        return error;
    }
    if (!parseNumber(value, MAX_RAND_DRAWN, game.randDrawn)) {
        return atLine(at,
                      "the rand count is not a number from 0 to " + std::to_string(MAX_RAND_DRAWN));
    }
    ++at;
    if (!field("ticks", error)) {
        return error;
    }
    uint64_t ticks = 0;
    // Refusing 0 here keeps `ticks - 1` further down from wrapping round.
    if (!parseNumber(value, MAX_TICKS, ticks) || ticks == 0) {
        return atLine(at, "the tick count is not a number from 1 to " + std::to_string(MAX_TICKS));
    }
    ++at;

    // Key lines: tick 0 first, then ascending, each set held until the next line.
    struct Run {
        uint64_t tick;
        uint8_t keys;
    };
    std::vector<Run> runs;
    uint64_t previousTick = 0;
    bool anyKeyLine = false;
    for (; at < lines.size() && lines[at] != "digests" && lines[at] != "end"; ++at) {
        if (!splitTwo(lines[at], name, value)) {
            return atLine(at, "expected \"<tick> <keys>\"");
        }
        uint64_t tick = 0;
        if (!parseNumber(name, MAX_TICKS, tick)) {
            return atLine(at, "the tick is not a number from 0 to " + std::to_string(ticks - 1));
        }
        if (!anyKeyLine && tick != 0) {
            return atLine(at, "the first key line must be for tick 0");
        }
        // Equality is refused too, so no tick can have two key lines.
        if (anyKeyLine && tick <= previousTick) {
            return atLine(at, "tick " + std::to_string(tick) + " comes after tick " +
                                  std::to_string(previousTick) + ": ticks must ascend");
        }
        // Ticks count from 0: with 100 recorded ticks the last valid one is 99.
        if (tick >= ticks) {
            return atLine(at, "tick " + std::to_string(tick) + " is past the recorded " +
                                  std::to_string(ticks) + " ticks");
        }
        uint8_t keys = 0;
        const std::string keyError = parseKeys(value, keys);
        if (!keyError.empty()) {
            return atLine(at, keyError);
        }
        runs.push_back({tick, keys});
        previousTick = tick;
        anyKeyLine = true;
    }
    if (!anyKeyLine) {
        return atLine(at, at >= lines.size() ? "the file ends before its key lines: it is truncated"
                                             : "expected a key line for tick 0");
    }

    game.keys.resize(ticks);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // With 10 ticks and key lines at 0 and 4, the first set fills ticks 0 to 3 and the second
        // 4 to 9. The checks above (first at 0, ascending, below ticks) keep the ranges inside the
        // vector and leave no gap.
        const uint64_t until = i + 1 < runs.size() ? runs[i + 1].tick : ticks;
        std::fill(game.keys.begin() + static_cast<std::ptrdiff_t>(runs[i].tick),
                  game.keys.begin() + static_cast<std::ptrdiff_t>(until), runs[i].keys);
    }

    // The section is optional, and may be empty: "digests" directly followed by "end" gives no
    // digests.
    if (at < lines.size() && lines[at] == "digests") {
        ++at;
        for (; at < lines.size() && lines[at] != "end"; ++at) {
            uint64_t tick = 0;
            uint64_t digest = 0;
            if (!splitTwo(lines[at], name, value)) {
                return atLine(at, "expected \"<tick> <digest>\"");
            }
            if (!parseNumber(name, ticks - 1, tick)) {
                return atLine(at,
                              "the tick is not a number from 0 to " + std::to_string(ticks - 1));
            }
            // Digests may skip ticks but must ascend. The casts need MAX_TICKS to fit in an int.
            if (!game.digests.empty() && static_cast<int>(tick) <= game.digests.back().tick) {
                return atLine(at, "tick " + std::to_string(tick) + " comes after tick " +
                                      std::to_string(game.digests.back().tick) +
                                      ": ticks must ascend");
            }
            if (!parseFileHex(value, digest)) {
                return atLine(at, "the digest is not 16 lower-case hex digits");
            }
            game.digests.push_back({static_cast<int>(tick), digest});
        }
    }

    if (at >= lines.size()) {
        return atLine(at, "the file ends before its \"end\" line: it is truncated");
    }
    // Even a blank line after "end" is refused.
    if (at + 1 < lines.size()) {
        return atLine(at + 1, "text after the \"end\" line");
    }
    return "";
}

// The result reads back through parse() if there is at least one tick, the game version is one
// word of at most 64 characters, and digest ticks ascend within the game.
std::string format(const Game& game) {
    std::string text = std::string(MAGIC) + " " + std::to_string(FORMAT_VERSION) + "\n";
    text += "game " + game.gameVersion + "\n";
    text += "data " + hex(game.dataHash) + "\n";
    text += "rand " + std::to_string(game.randDrawn) + "\n";
    text += "ticks " + std::to_string(game.keys.size()) + "\n";
    for (std::size_t tick = 0; tick < game.keys.size(); ++tick) {
        // Tick 0 is written even with no key held, because parse() insists on it. Sets 0, 0, 16,
        // 16 give two lines, for ticks 0 and 2.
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

// Letters come out in bit order, so a file that listed them in another order is normalised when
// written again.
std::string keyLetters(uint8_t keys) {
    std::string letters;
    for (std::size_t bit = 0; bit < KEY_LETTERS.size(); ++bit) {
        if (keys & (1u << bit)) {
            letters += KEY_LETTERS[bit];
        }
    }
    return letters.empty() ? "-" : letters;
}

// Accepts 1 to 16 digits, with capitals if upperCase is set. On failure `value` may hold a partial
// result.
bool parseHex(std::string_view text, uint64_t& value, bool upperCase) {
    if (text.empty() || text.size() > 16) {
        return false;
    }
    value = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (upperCase && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        // Each digit moves the earlier ones up four bits: "1f" goes from 1 to 16 + 15 = 31.
        // Sixteen digits fill the 64 bits exactly, so none is shifted out.
        value = value << 4 | static_cast<uint64_t>(digit);
    }
    return true;
}

std::string hex(uint64_t value) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right and runs through all 16 places, so 31 becomes fourteen zeros and "1f",
    // the fixed width parseFileHex() demands.
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = DIGITS[value & 0xf];
        value >>= 4;
    }
    return text;
}

void Fnv1a::add(std::string_view bytes) {
    for (char c : bytes) {
        // The cast matters: a signed char of 0x80 or more would extend its sign into the upper
        // bits and give another hash. The xor comes before the multiplication, as FNV-1a defines
        // it.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
}

void Fnv1a::addInt(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Low byte first by shifting, so the hash does not depend on the machine's byte order: 258
    // adds 2, 1, 0, 0.
    const char bytes[4] = {static_cast<char>(bits & 0xff), static_cast<char>(bits >> 8 & 0xff),
                           static_cast<char>(bits >> 16 & 0xff),
                           static_cast<char>(bits >> 24 & 0xff)};
    add(std::string_view(bytes, 4));
}

// File names are hashed as given along with the contents, so the order and spelling of the list
// change the result.
uint64_t hashDataFiles(const std::vector<std::string>& files) {
    Fnv1a hash;
    for (const std::string& file : files) {
        hash.add(file);
        // The explicit length is needed, since a view made from "\0" alone would be empty. The
        // zero byte marks where the name ends.
        hash.add(std::string_view("\0", 1));
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            // A file that cannot be opened still counts. One that exists and holds this very word
            // hashes differently, because its size goes in first.
            hash.add("absent");
            continue;
        }
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        // The size fixes where each file's bytes end, so they cannot be taken for the next file's
        // name.
        hash.addInt(static_cast<int32_t>(bytes.size()));
        hash.add(bytes);
    }
    return hash.value();
}

} // namespace Replay
