/*
 * Keeps a table of the best games in order and converts it to and from a strict text with one line
 * per entry. insert() relies on the table being sorted best first, and parse() refuses a file that
 * is not. format() and parseEntry() must agree on the order of the fields, and endingName()
 * supplies the words for both directions. The pilot's name comes last on its line, so it may hold
 * spaces; pilotName() turns raw text into a name that validPilotName() accepts.
 */
#include "app/halloffame.h"

#include <charconv>

#include "app/replay.h"

namespace HallOfFame {

namespace {

bool printable(char c) {
    return c >= ' ' && c <= '~';
}

// A recording's file name: letters, digits, '.', '-', '_' only, so that it can name nothing
// outside the table's folder.
bool safeFileName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool parseInt(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    // A zero may stand alone, but 07 is refused.
    if (text.empty() || (text.size() > 1 && text[0] == '0') || text[0] == '+') {
        return false;
    }
    // from_chars() stops at the first character that does not fit, so end must be the end of the
    // text: 12x is refused. A number outside low and high is still written to value, so callers
    // use it only after true.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low &&
           value <= high;
}

bool parseEnding(std::string_view text, PlayEvents::Ending& ending) {
    for (const PlayEvents::Ending each :
         {PlayEvents::Ending::DESTROYED, PlayEvents::Ending::CLEARED, PlayEvents::Ending::LEFT,
          PlayEvents::Ending::CLOSED}) {
        // A new ending must join the list above as well as endingName(), or format() would write a
        // word that is refused here.
        if (text == endingName(each)) {
            ending = each;
            return true;
        }
    }
    return false;
}

// "YYYY-MM-DD" and "HH:MM".
bool dateShaped(std::string_view date, std::string_view time) {
    const std::string_view datePattern = "dddd-dd-dd";
    const std::string_view timePattern = "dd:dd";
    auto matches = [](std::string_view text, std::string_view pattern) {
        if (text.size() != pattern.size()) {
            return false;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool digit = text[i] >= '0' && text[i] <= '9';
            // A 'd' in the pattern stands for one digit, another character for itself. Only the
            // shape counts, so a month of 99 passes.
            if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) {
                return false;
            }
        }
        return true;
    };
    return matches(date, datePattern) && matches(time, timePattern);
}

// Splits off the first `count` fields of `line`, each ended by one space; the rest is what
// follows the last of those spaces.
bool splitFields(std::string_view line, std::size_t count, std::vector<std::string_view>& fields,
                 std::string_view& rest) {
    fields.clear();
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t space = line.find(' ', at);
        // Two spaces in a row would make an empty field and are refused. With a count of 2, "a b c
        // d" gives the fields a and b and leaves "c d" as the rest.
        if (space == std::string_view::npos || space == at) {
            return false;
        }
        fields.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    rest = line.substr(at);
    return true;
}

std::string lineError(std::size_t index, const std::string& what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

// One "entry ..." line.
std::string parseEntry(std::string_view line, Entry& entry) {
    std::vector<std::string_view> f;
    std::string_view name;
    // The word "entry" is itself the first of the eleven split fields, f[0] to f[10], and the name
    // follows them. The views point into line, so what is kept is copied into entry.
    if (!splitFields(line, 11, f, name) || f[0] != "entry") {
        return "expected \"entry\" and eleven fields";
    }
    int64_t number = 0;
    if (!parseInt(f[1], 1, INT32_MAX, number)) {
        return "the score is not a whole number from 1";
    }
    entry.score = static_cast<int32_t>(number);
    if (!parseEnding(f[2], entry.ending)) {
        return "unknown ending \"" + std::string(f[2]) + "\"";
    }
    if (!parseInt(f[3], 1, 999, number)) {
        return "the stage is not a number from 1 to 999";
    }
    entry.stage = static_cast<int>(number);
    if (!parseInt(f[4], 1, static_cast<int64_t>(Replay::MAX_TICKS), number)) {
        return "the tick count is not a number from 1";
    }
    entry.ticks = static_cast<int>(number);
    if (!dateShaped(f[5], f[6])) {
        return "the date is not \"YYYY-MM-DD HH:MM\"";
    }
    entry.when = std::string(f[5]) + " " + std::string(f[6]);
    if (f[7] == "unchecked") {
        if (f[8] != "-" || f[9] != "-") {
            return "an unchecked entry names no version and data";
        }
        entry.verdict = Verdict::UNCHECKED;
    } else {
        if (f[7] != "ok" && f[7] != "fails") {
            return "the verdict is not ok, fails or unchecked";
        }
        entry.verdict = f[7] == "ok" ? Verdict::OK : Verdict::FAILS;
        // A lone dash is what an unchecked entry has in this field, so a checked one cannot use it
        // as its version.
        if (f[8].size() > 64 || f[8] == "-") {
            return "the game version is missing or longer than 64 characters";
        }
        entry.checkedVersion = f[8];
        if (!Replay::parseHex(f[9], entry.checkedData, false) || f[9].size() != 16) {
            return "the data hash is not 16 lower-case hex digits";
        }
    }
    // A dash leaves the recording empty, which format() writes as a dash again.
    if (f[10] != "-") {
        if (!safeFileName(f[10])) {
            return "the recording's name is not a plain file name";
        }
        entry.recording = f[10];
    }
    if (!validPilotName(name)) {
        return "the pilot's name is not 1 to 12 printable characters";
    }
    entry.pilot = name;
    return "";
}

} // namespace

int placeOf(const Table& table, int32_t score) {
    if (score <= 0) {
        return 0;
    }
    // Equal scores count as better: with 900, 700 and 700 in the table, a new 700 gets place 4.
    std::size_t place = 1;
    for (const Entry& entry : table) {
        if (entry.score >= score) {
            ++place;
        }
    }
    return place <= SIZE ? static_cast<int>(place) : 0;
}

int insert(Table& table, const Entry& entry, Table* dropped) {
    const int place = placeOf(table, entry.score);
    if (place == 0) {
        return 0;
    }
    // Below every entry as good: the earlier game keeps its place.
    auto at = table.begin();
    // The same >= as in placeOf(), so in a table sorted best first the position matches the place
    // returned.
    while (at != table.end() && at->score >= entry.score) {
        ++at;
    }
    table.insert(at, entry);
    // The new entry is not the one dropped, since its place is within SIZE. dropped is added to,
    // not cleared, and may be null.
    while (table.size() > SIZE) {
        if (dropped) {
            dropped->push_back(table.back());
        }
        table.pop_back();
    }
    return place;
}

std::string_view endingName(PlayEvents::Ending ending) {
    // These words are stored in the file; changing one makes parse() refuse tables already written
    // with it.
    switch (ending) {
    case PlayEvents::Ending::DESTROYED:
        return "destroyed";
    case PlayEvents::Ending::CLEARED:
        return "cleared";
    case PlayEvents::Ending::LEFT:
        return "left";
    case PlayEvents::Ending::CLOSED:
        return "closed";
    }
    return "left";
}

std::string pilotName(std::string_view raw) {
    std::string name;
    for (char c : raw) {
        if (printable(c)) {
            name += c;
        }
    }
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "pilot";
    }
    // The cut comes before the trailing spaces are removed, because it can leave a space at the
    // end: with a limit of 12, "Abcdefghijk Lmn" becomes "Abcdefghijk".
    name = name.substr(first, PILOT_MAX);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

bool validPilotName(std::string_view name) {
    if (name.empty() || name.size() > PILOT_MAX || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    for (char c : name) {
        if (!printable(c)) {
            return false;
        }
    }
    return true;
}

std::string format(const Table& table) {
    std::string text = std::string(MAGIC) + " " + std::to_string(FORMAT_VERSION) + "\n";
    for (const Entry& entry : table) {
        const bool unchecked = entry.verdict == Verdict::UNCHECKED;
        // An unchecked entry writes dashes for version and data, so the number of fields stays the
        // same. The text in when holds date and time with a space between and fills two fields.
        text += "entry " + std::to_string(entry.score) + " " +
                std::string(endingName(entry.ending)) + " " + std::to_string(entry.stage) + " " +
                std::to_string(entry.ticks) + " " + entry.when + " " +
                (unchecked                      ? "unchecked - -"
                 : entry.verdict == Verdict::OK ? "ok "
                                                : "fails ") +
                (unchecked ? "" : entry.checkedVersion + " " + Replay::hex(entry.checkedData)) +
                " " + (entry.recording.empty() ? "-" : entry.recording) + " " + entry.pilot + "\n";
    }
    text += "end\n";
    return text;
}

std::string parse(std::string_view text, Table& table) {
    // Cleared first and filled only at the very end, so the table is empty after an error.
    table.clear();
    if (text.size() > MAX_FILE_BYTES) {
        return "the file is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    }
    // The splitting below needs this: with a final newline find() cannot fail, and there is at
    // least one line, so lines[0] exists.
    if (text.empty() || text.back() != '\n') {
        return "the file does not end in a whole line: it is truncated";
    }
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A carriage return is not printable either, so a file with CRLF line ends is refused.
        for (char c : lines[i]) {
            if (!printable(c)) {
                return lineError(i, "a character that is not printable ASCII");
            }
        }
    }
    const std::string magic = std::string(MAGIC) + " ";
    if (lines[0].substr(0, magic.size()) != magic) {
        return lineError(0, "not a Korvash hall of fame (it must start with \"" + magic +
                                std::to_string(FORMAT_VERSION) + "\")");
    }
    if (lines[0] != magic + std::to_string(FORMAT_VERSION)) {
        return lineError(0, "format \"" + std::string(lines[0].substr(magic.size())) +
                                "\"; this game reads format " + std::to_string(FORMAT_VERSION));
    }
    Table read;
    std::size_t i = 1;
    for (; i < lines.size() && lines[i] != "end"; ++i) {
        if (read.size() == SIZE) {
            return lineError(i, "more than " + std::to_string(SIZE) + " entries");
        }
        Entry entry;
        const std::string error = parseEntry(lines[i], entry);
        if (!error.empty()) {
            return lineError(i, error);
        }
        // Equal scores may follow each other, but a rising one is refused, as insert() stops at
        // the first lower score.
        if (!read.empty() && read.back().score < entry.score) {
            return lineError(i, "the entries are not best first");
        }
        read.push_back(entry);
    }
    if (i >= lines.size()) {
        return lineError(i - 1, "the file ends without \"end\": it is truncated");
    }
    if (i + 1 != lines.size()) {
        return lineError(i + 1, "text after \"end\"");
    }
    table = std::move(read);
    return "";
}

} // namespace HallOfFame
