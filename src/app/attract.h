#pragma once

#include <string>

#include "app/replay.h"

namespace HallOfFame {
class Keeper;
}

// Attract mode, what the title shows when nobody plays: the hall of fame's page, then its
// best game that can still be watched (the demo game shipped with the data when there is
// none) played in the window as a replay is, with a "DEMO" mark. Any key ends it at once.
// Nothing of the game's state changes: the random numbers and the score are where they
// were, and no recording of it is kept.
namespace Attract {

inline constexpr const char* DEMO_FILE = "demo/attract.kvr";
inline constexpr const char* DEMO_MARK = "DEMO";

// Runs attract mode to its end or to a key. Returns whether a game was shown (the title's
// song was stopped for it).
bool run(HallOfFame::Keeper& keeper);

// Plays a recording in the window with the mark, until it ends or a key is pressed; true
// when a key ended it.
bool playDemo(const Replay::Game& game);

// The game attract mode shows: the best watchable entry's, else the shipped demo. False when
// neither can be played.
bool chooseGame(const HallOfFame::Keeper& keeper, Replay::Game& game, std::string& from);

} // namespace Attract
