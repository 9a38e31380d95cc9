/*
 * Serves the hall of fame from the command line: it prints the table or picks one recording to
 * watch. Both paths read the table, let checkBeforeWindow() replay entries that lack a verdict for
 * this build, and only then use the verdicts. That check starts and shuts down the Allegro
 * library, so it must run while no window is open.
 */
#include "app/scores.h"

#include <allegro.h>
#include <string>

#include "app/halloffamecheck.h"
#include "app/headless.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"

namespace HallOfFame {

namespace {

// What --scores says in place of the recording's path, or the path itself.
std::string recordingColumn(const Store& store, const Entry& entry, const Here& now) {
    // The recording is read first, so a missing or damaged one is told whatever the verdict. A
    // verdict counts only when checkedHere() holds; otherwise even FAILS is shown as not checked.
    Replay::Game game;
    const std::string problem = readRecording(store, entry, game);
    if (problem == "missing") {
        return "(no recording)";
    }
    if (!problem.empty()) {
        return "(recording damaged) " + store.recordingPath(entry);
    }
    if (entry.verdict == Verdict::FAILS && checkedHere(entry, now)) {
        return "(no longer verifies) " + store.recordingPath(entry);
    }
    if (!checkedHere(entry, now)) {
        return "(not checked) " + store.recordingPath(entry);
    }
    return store.recordingPath(entry);
}

} // namespace

void checkBeforeWindow(const Store& store, Table& table, std::FILE* err) {
    const Here now = here();
    bool stale = false;
    for (const Entry& entry : table) {
        Replay::Game game;
        // Entries whose recording cannot be read do not count, or they would start the library on
        // every run. After the first hit no more recordings are read.
        stale = stale || (!checkedHere(entry, now) && readRecording(store, entry, game).empty());
    }
    if (!stale) {
        return;
    }
    const std::string started = ReplaySession::startHeadless();
    if (started.empty() && checkAll(table, store)) {
        const std::string kept = store.keepVerdicts(table, err);
        if (!kept.empty()) {
            std::fprintf(err, "korvash: the hall of fame's checks are not kept: %s\n",
                         kept.c_str());
        }
    }
    // This part runs after a failed start too. The back buffer goes before the library does, and
    // its pointer is cleared so that it does not dangle.
    if (GameManager::buffer) {
        destroy_bitmap(GameManager::buffer);
        GameManager::buffer = nullptr;
    }
    allegro_exit();
    Audio::setLibraryOutput(true);
}

int printScores(const Store& store, std::FILE* out, std::FILE* err) {
    if (store.folder().empty()) {
        return 2;
    }
    Table table = store.read(err);
    checkBeforeWindow(store, table, err);
    if (table.empty()) {
        std::fprintf(out, "The hall of fame is empty (%s).\n", store.tablePath().c_str());
        return 0;
    }
    const Here now = here();
    std::fprintf(out, "%-4s %10s  %-9s  %5s  %-16s  %-12s  %s\n", "rank", "score", "ending",
                 "stage", "date", "pilot", "recording");
    int rank = 1;
    for (const Entry& entry : table) {
        // The temporary strings behind the c_str() calls live until fprintf() returns.
        std::fprintf(out, "%4d %10d  %-9s  %5d  %-16s  %-12s  %s\n", rank++, entry.score,
                     std::string(endingName(entry.ending)).c_str(), entry.stage, entry.when.c_str(),
                     entry.pilot.c_str(), recordingColumn(store, entry, now).c_str());
    }
    return 0;
}

bool bestGame(const Store& store, int place, Replay::Game& game, std::FILE* err) {
    Table table = store.read(err);
    // Testing below 1 first keeps a negative `place` from becoming a huge index in the cast.
    if (place < 1 || static_cast<std::size_t>(place) > table.size()) {
        std::fprintf(err, "korvash: the hall of fame has %zu entr%s: there is no place %d\n",
                     table.size(), table.size() == 1 ? "y" : "ies", place);
        return false;
    }
    checkBeforeWindow(store, table, err);
    // Taken only after the check, which may change the table. Place 1 is index 0.
    const Entry& entry = table[static_cast<std::size_t>(place) - 1];
    const std::string problem = readRecording(store, entry, game);
    if (!problem.empty()) {
        std::fprintf(err, "korvash: place %d has no recording to watch (%s%s%s)\n", place,
                     problem.c_str(), entry.recording.empty() ? "" : ": ",
                     store.recordingPath(entry).c_str());
        return false;
    }
    // `game` is already filled here, so callers must go by the result.
    if (!watchable(store, entry)) {
        std::fprintf(err,
                     "korvash: place %d, %s, no longer verifies under this version of the "
                     "game: the rules or the data changed since it was played\n",
                     place, store.recordingPath(entry).c_str());
        return false;
    }
    return true;
}

} // namespace HallOfFame
