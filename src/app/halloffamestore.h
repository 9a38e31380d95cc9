#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "app/halloffame.h"
#include "app/replay.h"
#include "shell/atomicfile.h"

// The hall of fame's folder: the table, halloffame.txt, and beside it each entry's recording
// and the lock file that two copies of the game take turns at. Every file is written through
// the atomic writer; a table that cannot be read is renamed aside, never deleted.
namespace HallOfFame {

inline constexpr const char* TABLE_FILE = "halloffame.txt";
inline constexpr const char* LOCK_FILE = "halloffame.lock";

class Store {
  public:
    // How the files are written: the atomic writer, or a stand-in for tests.
    using Writer =
        std::function<AtomicFile::Result(const std::string& path, std::string_view bytes)>;

    explicit Store(std::string folder, Writer writer = AtomicFile::write);

    const std::string& folder() const { return where; }
    std::string tablePath() const;
    // The entry's recording, or empty when it has none.
    std::string recordingPath(const Entry& entry) const;

    // The table as the file holds it. A missing file is an empty table. A file that is not
    // a table this game reads (damaged, truncated, another program's, a later format) is
    // renamed aside, said in one line on `err`, and taken as empty.
    Table read(std::FILE* err) const;

    struct Added {
        // Where the game placed, from 1; 0 when it did not enter.
        int place = 0;
        // The table after the game, as written (or as it stood, when nothing was written).
        Table table;
        // Empty, or why the game could not be kept: what and where.
        std::string error;
    };
    // Under the lock: reads the table afresh (another copy may have added games), puts the
    // entry in its place, writes its recording and then the table. The recordings of entries
    // that fall off are removed. On any failure the earlier table stays as it was.
    Added add(Entry entry, const Replay::Game& game, std::FILE* err) const;

    // Under the lock: takes the verdicts of `checked` for the entries of the file with the
    // same recording, and writes the table when one changed. Empty, or why not.
    std::string keepVerdicts(const Table& checked, std::FILE* err) const;

  private:
    std::string where;
    Writer write;
    // Makes the folder; empty, or why it cannot be made.
    std::string prepare() const;
};

// The local time now in strftime's `pattern`: the entries' dates and the files' names.
std::string localTime(const char* pattern);

} // namespace HallOfFame
