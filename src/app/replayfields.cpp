/*
 * Turns the raw text of a recording into lines, fields and numbers, refusing text that strays from
 * the accepted forms. checkText() has to pass first, since the cursor relies on whole lines.
 * LineCursor then steps through the text, and its fields() leaves two views for parseNumber(),
 * parseFileHex() or parseKeys() to convert. Those views point into the caller's text, which must
 * outlive the cursor.
 */
#include "app/replayfields.h"

#include "app/replay.h"

namespace Replay {

namespace Fields {

// Lines without their ends: LF, or CR LF where a Windows editor or checkout has been at the
// file.
void LineCursor::take() {
    // At the end `following` stays on `start`, so a further next() keeps the cursor there with an
    // empty line.
    if (atEnd()) {
        current = {};
        following = start;
        return;
    }
    const std::size_t end = text.find('\n', start);
    current = text.substr(start, end == std::string_view::npos ? end : end - start);
    following = end == std::string_view::npos ? text.size() : end + 1;
    if (!current.empty() && current.back() == '\r') {
        current.remove_suffix(1);
    }
}

bool LineCursor::fields() {
    return !atEnd() && splitTwo(line(), first, second);
}

std::string LineCursor::errorAt(std::size_t index, const std::string& what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

// Printable text in whole lines, before any line is trusted.
std::string checkText(std::string_view text) {
    if (text.empty()) {
        return "the file is empty";
    }
    std::size_t line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up are negative and fall under 0x20; where it is
        // unsigned they exceed 0x7e. Both ways they are refused.
        const char c = text[i];
        const bool lineEndCr = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (c == '\n') {
            ++line;
        } else if ((c < 0x20 || c > 0x7e) && !lineEndCr) {
            return LineCursor::errorAt(line, "not a replay file: it holds binary data");
        }
    }
    if (text.back() != '\n') {
        return LineCursor::errorAt(line, "the file ends in the middle of a line: it is truncated");
    }
    return "";
}

bool splitTwo(std::string_view line, std::string_view& first, std::string_view& second) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return false;
    }
    first = line.substr(0, space);
    second = line.substr(space + 1);
    return !first.empty() && !second.empty() && second.find(' ') == std::string_view::npos;
}

bool parseNumber(std::string_view text, uint64_t max, uint64_t& value) {
    // Nineteen digits reach at most 9999999999999999999, below 2^64, so the sum cannot overflow
    // before it is compared with `max`. "0" passes, "07" does not.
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

bool parseFileHex(std::string_view text, uint64_t& value) {
    return text.size() == 16 && parseHex(text, value, false);
}

std::string parseKeys(std::string_view text, uint8_t& keys) {
    keys = 0;
    if (text == "-") {
        return "";
    }
    for (char c : text) {
        const std::size_t bit = KEY_LETTERS.find(c);
        if (bit == std::string_view::npos) {
            return std::string("unknown key letter '") + c +
                   "' (known: " + std::string(KEY_LETTERS) + ", or - for none)";
        }
        // The letter's place in KEY_LETTERS is its bit: the third letter gives 1 << 2 = 4. A ninth
        // letter would not fit the byte.
        const auto mask = static_cast<uint8_t>(1u << bit);
        if (keys & mask) {
            return std::string("key letter '") + c + "' given twice";
        }
        keys |= mask;
    }
    return "";
}

} // namespace Fields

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
        // Sixteen digits of four bits fill the 64 bits exactly. "1f" gives 1, then 1 << 4 | 15 =
        // 31.
        value = value << 4 | static_cast<uint64_t>(digit);
    }
    return true;
}

} // namespace Replay
