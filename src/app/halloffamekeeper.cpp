/*
 * Turns the end of a game into an entry of the table. gameEnded() first asks the copy in memory
 * whether the game places, then hands entry and recording to Store::add(), which decides again on
 * what the file holds and returns the table that replaces the copy. Without a data folder the
 * store is not asked to read or write, and placeFor() answers from the copy alone.
 */
#include "app/halloffamekeeper.h"

#include <cstdlib>
#include <ctime>

#include "app/halloffamecheck.h"
#include "app/recorder.h"

namespace HallOfFame {

Keeper::Keeper(const std::string& folder, const std::string& why, std::string name,
               const ReplaySession::Recorder& gameRecorder, std::FILE* errors)
    : files(folder), noFolder(why), pilot(std::move(name)), recorder(gameRecorder), err(errors) {
    if (!folder.empty()) {
        current = files.read(err);
    }
    PlayEvents::subscribe(this);
}

Keeper::~Keeper() {
    PlayEvents::unsubscribe(this);
}

void Keeper::reread() {
    if (!files.folder().empty()) {
        current = files.read(err);
    }
}

int Keeper::placeFor(int32_t score) {
    return placeOf(current, score);
}

void Keeper::gameEnded(const PlayEvents::GameEnd& end) {
    latest = 0;
    const Replay::Game& game = recorder.game();
    // A game without ticks or keys has nothing to replay, so it is passed over whatever its score.
    if (end.replay || placeOf(current, end.score) == 0 || end.ticks <= 0 || game.keys.empty()) {
        return;
    }
    std::string failure;
    if (files.folder().empty()) {
        failure = noFolder;
    } else {
        Entry entry;
        entry.score = end.score;
        entry.ending = end.ending;
        entry.stage = end.stage;
        entry.ticks = end.ticks;
        entry.when = nowText();
        entry.pilot = pilot;
        // Recorded by this build with these files: it replays to itself by construction.
        const Here now = here();
        // On a mismatch the entry goes in without version or data, and a later checkAll() settles
        // its verdict.
        entry.verdict = game.dataHash == now.data ? Verdict::OK : Verdict::UNCHECKED;
        if (entry.verdict == Verdict::OK) {
            entry.checkedVersion = now.version;
            entry.checkedData = now.data;
        }
        Store::Added added = files.add(entry, game, err);
        failure = added.error;
        // This can be 0 without an error: another copy may have filled the table since it was last
        // read here.
        latest = added.place;
        current = std::move(added.table);
        if (failure.empty()) {
            return;
        }
        // The table the banner asked about still counts the game: the player sees it this
        // run, though it is not kept.
        insert(current, entry);
    }
    if (!failureReported) {
        std::fprintf(err, "korvash: the hall of fame cannot be kept in %s: %s\n",
                     files.folder().empty() ? "a data folder" : files.folder().c_str(),
                     failure.c_str());
        failureReported = true;
    }
}

std::string bestLine(const Table& table) {
    if (table.empty()) {
        return "";
    }
    return "Best: " + std::to_string(table.front().score) + " by " + table.front().pilot;
}

std::string nowText() {
    return localTime("%Y-%m-%d %H:%M");
}

std::string loginName() {
    for (const char* variable : {"LOGNAME", "USER", "USERNAME"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty is passed over; the first one with text decides, even
        // if pilotName() then falls back to "pilot".
        if (value && value[0]) {
            return pilotName(value);
        }
    }
    return pilotName("");
}

} // namespace HallOfFame
