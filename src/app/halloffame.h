#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "states/playevents.h"

// The player's ten best games and the text file that keeps them. Each entry names its game's
// recording, a file beside the table, so that every best game can be watched again.
//
//   korvash-hall-of-fame 1                 format version
//   entry 12340 destroyed 1 9123 2027-01-02 20:31 ok 0.1.0 8ddb25e669989298 game-....kvr anna
//   end
//
// An entry's fields, separated by one space: score, ending (destroyed, cleared, left,
// closed), stage reached, ticks played, local date and time, the recording's verdict (ok,
// fails, or unchecked) with the game version and data hash it was reached under ("-" "-"
// when unchecked), the recording's file name ("-" for none) and, last because it may hold
// spaces, the pilot's name. Best first; a tie keeps the earlier game above.
namespace HallOfFame {

inline constexpr int FORMAT_VERSION = 1;
inline constexpr std::string_view MAGIC = "korvash-hall-of-fame";
inline constexpr std::size_t SIZE = 10;
inline constexpr std::size_t PILOT_MAX = 12;
// Larger table files are damaged by definition: ten entries take well under 2 KiB.
inline constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

enum class Verdict {
    // Not yet replayed under the version and data named with it.
    UNCHECKED,
    // Its recording replays to the entry's score, ending and length.
    OK,
    // It does not: the rules or the data changed since it was played.
    FAILS,
};

struct Entry {
    int32_t score = 0;
    PlayEvents::Ending ending = PlayEvents::Ending::LEFT;
    int stage = 1;
    int ticks = 0;
    // "YYYY-MM-DD HH:MM", local time.
    std::string when;
    Verdict verdict = Verdict::UNCHECKED;
    // Under which game version and data hash the verdict was reached.
    std::string checkedVersion;
    uint64_t checkedData = 0;
    // The recording's file name in the table's folder, or empty.
    std::string recording;
    std::string pilot;
    bool operator==(const Entry&) const = default;
};

using Table = std::vector<Entry>;

// The place a game of `score` would take, from 1, or 0 when it would not enter: no score, or
// ten games as good or better already there.
int placeOf(const Table& table, int32_t score);

// Puts the entry in its place and drops what falls below the tenth. Returns its place, or 0
// when it did not enter (the table is then unchanged). `dropped` receives entries pushed out.
int insert(Table& table, const Entry& entry, Table* dropped = nullptr);

// "destroyed", "cleared", "left", "closed".
std::string_view endingName(PlayEvents::Ending ending);

// A pilot's name as the table keeps it: printable ASCII only (anything else is dropped), at
// most PILOT_MAX characters, spaces at either end trimmed; "pilot" when nothing is left.
std::string pilotName(std::string_view raw);
// Whether a name given on the command line is acceptable as it is.
bool validPilotName(std::string_view name);

// The text form and back. parse() accepts exactly what format() writes; on any fault it
// returns what is wrong, on which line, and leaves `table` empty.
std::string format(const Table& table);
std::string parse(std::string_view text, Table& table);

} // namespace HallOfFame
