#pragma once

#include <cstdio>
#include <string>

#include "app/halloffame.h"
#include "app/halloffamestore.h"
#include "states/playevents.h"

namespace ReplaySession {
class Recorder;
}

namespace HallOfFame {

// Keeps the player's games: told of each game's end, it puts the game in the table when it
// placed, with the recording the recorder made of it in memory. Recordings played back
// (replays, attract mode) never enter. It answers the banners' question of where a game
// would place from the table as it last read it.
class Keeper : public PlayEvents::Listener {
  public:
    // `folder` empty: the environment names no data folder, and `why` says why; play goes on
    // and nothing is kept. Subscribe after `recorder`, whose game is then finished when this
    // is told of its end.
    Keeper(const std::string& folder, const std::string& why, std::string pilot,
           const ReplaySession::Recorder& recorder, std::FILE* err);
    ~Keeper() override;
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

    int placeFor(int32_t score) override;
    void gameEnded(const PlayEvents::GameEnd& end) override;

    const Table& table() const { return current; }
    const Store& store() const { return files; }
    // Reads the table again (attract mode shows what another copy may have added).
    void reread();
    // The place of the latest game, 0 when it did not enter.
    int lastPlace() const { return latest; }

  private:
    Store files;
    std::string noFolder;
    std::string pilot;
    const ReplaySession::Recorder& recorder;
    std::FILE* err;
    Table current;
    int latest = 0;
    // The player hears once that games cannot be kept, not after every game.
    bool failureReported = false;
};

// The title's line for the best game: "Best: 12340 by anna"; empty for an empty table.
std::string bestLine(const Table& table);

// "YYYY-MM-DD HH:MM" of now, local time.
std::string nowText();

// The login name for the table when --name gives none.
std::string loginName();

} // namespace HallOfFame
