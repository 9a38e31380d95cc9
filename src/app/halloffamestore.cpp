/*
 * Reads and rewrites the folder of the table and its recordings. add() and keepVerdicts() share
 * one pattern: make the folder, take the lock, read the table again, change that fresh copy and
 * write it back, so that what another copy of the game added meanwhile is kept. In add() the
 * recording is written before the table that names it, and dropped recordings are deleted after,
 * so a stop in between leaves a spare file rather than an entry without its recording.
 */
#include "app/halloffamestore.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/atomicfile.h"
#include "shell/filelock.h"
#include "shell/filepath.h"
#include "shell/userfolder.h"

namespace HallOfFame {

namespace {

// The file's bytes, or why they cannot be had; `missing` when there is no file at all.
std::string readAll(const std::string& path, std::string& bytes, bool& missing) {
    std::error_code error;
    const std::filesystem::path file = FilePath::of(path);
    missing = !std::filesystem::exists(file, error);
    if (missing) {
        return "";
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        return "not a regular file";
    }
    // Read at most one byte past the limit: the parser refuses larger files.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "cannot be read";
    }
    bytes.resize(MAX_FILE_BYTES + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the buffer to the bytes that arrived. A short read is the normal case here, so the
    // stream's fail state is not consulted.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return "";
}

// A name beside `path` that nothing holds yet: PATH.damaged-DATE, then -2, -3 ...
std::filesystem::path asideName(const std::filesystem::path& path) {
    const std::string base = path.string() + ".damaged-" + localTime("%Y%m%d-%H%M%S");
    std::error_code error;
    std::filesystem::path aside = FilePath::of(base);
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = FilePath::of(base + "-" + std::to_string(n));
    }
    return aside;
}

} // namespace

Store::Store(std::string folder, Writer writer)
    : where(std::move(folder)), write(std::move(writer)) {}

std::string Store::tablePath() const {
    return where + "/" + TABLE_FILE;
}

std::string Store::recordingPath(const Entry& entry) const {
    return entry.recording.empty() ? "" : where + "/" + entry.recording;
}

Table Store::read(std::FILE* err) const {
    Table table;
    std::string bytes;
    bool missing = false;
    std::string error = readAll(tablePath(), bytes, missing);
    if (missing) {
        return table;
    }
    if (error.empty()) {
        error = parse(bytes, table);
    }
    if (error.empty()) {
        return table;
    }
    table.clear();
    const std::filesystem::path file = FilePath::of(tablePath());
    const std::filesystem::path aside = asideName(file);
    std::error_code renameError;
    // The rename frees the table's name while keeping the damaged bytes; if it fails, only the
    // message below differs.
    std::filesystem::rename(file, aside, renameError);
    const std::u8string asideText = aside.filename().u8string();
    std::fprintf(err, "korvash: %s: %s; %s, and the hall of fame starts empty\n",
                 tablePath().c_str(), error.c_str(),
                 renameError
                     ? ("it could not be set aside (" + renameError.message() + ")").c_str()
                     : ("kept as " + std::string(asideText.begin(), asideText.end())).c_str());
    return table;
}

std::string Store::prepare() const {
    const std::string made = UserFolder::create(where);
    return made.empty() ? "" : "the folder cannot be made: " + made;
}

Store::Added Store::add(Entry entry, const Replay::Game& game, std::FILE* err) const {
    Added added;
    std::string error = prepare();
    if (!error.empty()) {
        added.error = error;
        return added;
    }
    // Held until the function returns, so that reading the table, choosing a file name and both
    // writes are one step to other copies.
    const FileLock lock(where + "/" + LOCK_FILE);
    if (!lock.error().empty()) {
        added.error = where + "/" + LOCK_FILE + ": " + lock.error();
        return added;
    }
    added.table = read(err);
    Table table = added.table;
    Table dropped;
    // A trial on a scratch copy: it shows whether the game places and which entries fall off
    // before anything is written.
    const int place = insert(table, entry, &dropped);
    if (place == 0) {
        return added;
    }
    // A free name for the recording, under the lock: no other copy picks it meanwhile.
    const std::string base =
        "game-" + localTime("%Y%m%d-%H%M%S") + "-" + std::to_string(entry.score);
    std::error_code exists;
    // A score of 12340 at 20:31:05 on 2027-01-02 gives game-20270102-203105-12340.kvr; if that
    // exists, game-20270102-203105-12340-2.kvr is tried next.
    std::string name = base + ".kvr";
    for (int n = 2; std::filesystem::exists(FilePath::of(where + "/" + name), exists); ++n) {
        name = base + "-" + std::to_string(n) + ".kvr";
    }
    entry.recording = name;
    table = added.table;
    // Inserted afresh into the table as read, because the entry in the trial copy carries no
    // recording name. The score is unchanged, and so is the place.
    insert(table, entry);
    const AtomicFile::Result recording = write(where + "/" + name, Replay::format(game));
    if (!recording.ok()) {
        added.error = where + "/" + name + ": " + recording.error;
        return added;
    }
    const AtomicFile::Result written = write(tablePath(), format(table));
    if (!written.ok()) {
        std::error_code ignored;
        // No table written here names the new recording, so it is removed too; the error reported
        // stays that of the table.
        std::filesystem::remove(FilePath::of(where + "/" + name), ignored);
        added.error = tablePath() + ": " + written.error +
                      (written.earlierKept ? " (it still holds the earlier table)" : "");
        return added;
    }
    // Deleted only once the new table is written: had that write failed, the earlier table would
    // still need these files.
    for (const Entry& gone : dropped) {
        if (!gone.recording.empty()) {
            std::error_code ignored;
            std::filesystem::remove(FilePath::of(recordingPath(gone)), ignored);
        }
    }
    added.place = place;
    added.table = table;
    return added;
}

std::string Store::keepVerdicts(const Table& checked, std::FILE* err) const {
    std::string error = prepare();
    if (!error.empty()) {
        return error;
    }
    const FileLock lock(where + "/" + LOCK_FILE);
    if (!lock.error().empty()) {
        return where + "/" + LOCK_FILE + ": " + lock.error();
    }
    Table table = read(err);
    bool changed = false;
    for (Entry& entry : table) {
        for (const Entry& known : checked) {
            // The recording's file name identifies an entry across both tables. Entries without
            // one are left out, since their empty names would all match each other.
            const bool same = !entry.recording.empty() && known.recording == entry.recording;
            if (same &&
                (known.verdict != entry.verdict || known.checkedVersion != entry.checkedVersion ||
                 known.checkedData != entry.checkedData)) {
                entry.verdict = known.verdict;
                entry.checkedVersion = known.checkedVersion;
                entry.checkedData = known.checkedData;
                changed = true;
            }
        }
    }
    if (!changed) {
        return "";
    }
    const AtomicFile::Result written = write(tablePath(), format(table));
    return written.ok() ? "" : tablePath() + ": " + written.error;
}

// The local time in strftime's `pattern`.
std::string localTime(const char* pattern) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The Windows function takes the destination first, the POSIX one last; both fill the caller's
    // struct instead of a shared one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // A pattern's result must fit in 31 characters and the terminator; "%Y-%m-%d %H:%M" gives 16.
    char text[32];
    std::strftime(text, sizeof text, pattern, &local);
    return text;
}

} // namespace HallOfFame
