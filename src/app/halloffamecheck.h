#pragma once

#include <string>

#include "app/halloffame.h"
#include "app/halloffamestore.h"
#include "app/replay.h"

// Whether an entry of the hall of fame can still be watched: its recording is there, reads,
// belongs to the data files here and, replayed under this version of the game, comes to the
// entry's score and length again. A game recorded by this very build is such by
// construction; older entries are replayed headless once per version and data, and the
// verdict is kept in the table.
namespace HallOfFame {

// The verdict's version and data: this build's, with the files it plays.
struct Here {
    std::string version;
    uint64_t data = 0;
};
Here here();

// The verdict holds for this build and these files.
bool checkedHere(const Entry& entry, const Here& now);

// Reads the entry's recording. Empty, or why it cannot be had ("missing", "damaged: ...").
std::string readRecording(const Store& store, const Entry& entry, Replay::Game& game);

// Replays the recording headless (the library already started without a display) and says
// whether it comes to the entry again. Recorded with other data files: FAILS at once.
Verdict replayVerdict(const Entry& entry, const Replay::Game& game, const Here& now);

// Gives every entry whose recording reads a verdict for this build; true when one changed.
bool checkAll(Table& table, const Store& store);

// The entry can be watched now: its recording reads and its verdict here is OK.
bool watchable(const Store& store, const Entry& entry, Replay::Game* game = nullptr);

} // namespace HallOfFame
