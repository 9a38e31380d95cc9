#pragma once

#include <cstdio>

#include "app/halloffame.h"
#include "app/halloffamestore.h"
#include "app/replay.h"

// The hall of fame from the command line: --scores and --replay-best, and the check that
// gives old entries a verdict before a window opens.
namespace HallOfFame {

// Gives every entry with a readable recording a verdict for this build, replaying headless
// those that have none yet (the library is started without a display and shut down again,
// before the window opens), and keeps the verdicts in the table.
void checkBeforeWindow(const Store& store, Table& table, std::FILE* err);

// --scores: the table, one entry a line (rank, score, ending, stage, date, pilot and the
// recording's path, or why it cannot be watched). Returns the exit status: 0, or 2 when no
// data folder is named.
int printScores(const Store& store, std::FILE* out, std::FILE* err);

// --replay-best: the recording of the entry in `place`, checked. False, with why on `err`,
// when there is no such entry or it cannot be watched.
bool bestGame(const Store& store, int place, Replay::Game& game, std::FILE* err);

} // namespace HallOfFame
