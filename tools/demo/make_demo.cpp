// Records the demo game that attract mode plays while the hall of fame is empty: the scripted
// winning pilot flies the level of this build headless, clears the stage and leaves two
// seconds later. Made at build time from the data the build ships, so the demo always
// belongs to the level files beside it.
//   korvash_make_demo GAME_FOLDER OUTPUT_FILE
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/headless.h"
#include "app/recorder.h"
#include "app/replayfile.h"
#include "app/replayplay.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "sprites/boss.h"
#include "states/playstate.h"
#include "support/pilots.h"
#include "world/gamerandom.h"

namespace {

// Ten minutes: a pilot that has not won by then never will.
constexpr int TICK_LIMIT = 60'000;
// Ticks of the stage-clear banner the demo shows before it leaves.
constexpr int BANNER_TICKS = 200;

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvash_make_demo GAME_FOLDER OUTPUT_FILE\n");
        return 2;
    }
    const std::string output = std::filesystem::absolute(argv[2]).string();
    std::filesystem::current_path(argv[1]);
    const std::string startError = ReplaySession::startHeadless();
    if (!startError.empty()) {
        std::fprintf(stderr, "korvash_make_demo: the library did not start: %s\n",
                     startError.c_str());
        return 1;
    }
    std::filesystem::create_directories(std::filesystem::path(output).parent_path());
    GameRandom::restart(0);
    int tick = 0;
    int clearedAt = -1;
    Replay::Game game;
    {
        ReplaySession::Recorder recorder("");
        PlayState* play = PlayState::getInstance();
        ReplaySession::KeysWithoutPlayer otherScreens;
        Input::setSource([&](Input::Screen shown) -> Input::KeySet {
            if (shown != Input::Screen::PLAY) {
                return otherScreens.next();
            }
            if (clearedAt < 0 && play->isStageCleared()) {
                clearedAt = tick;
            }
            const bool done =
                tick >= TICK_LIMIT || (clearedAt >= 0 && tick - clearedAt >= BANNER_TICKS);
            ++tick;
            return done ? Input::KeySet{Input::KEYS_LEAVE} : Input::KeySet{pilots::ace(*play)};
        });
        Seams::setWaitHook([] { GameTimer::game_ticker = 1; });
        GameStateManager::runNested(play);
        Seams::setWaitHook(nullptr);
        Input::setSource(nullptr);
        game = recorder.game();
    }
    const int32_t score = GameManager::game_score;
    if (clearedAt < 0) {
        std::fprintf(stderr, "korvash_make_demo: the pilot did not clear the stage in %d ticks\n",
                     TICK_LIMIT);
        return 1;
    }
    // With the state digest of every tick, as the golden games: --verify then checks the
    // demo tick for tick against the data it ships with.
    const ReplaySession::Outcome outcome = ReplaySession::playHeadless(game, false);
    if (outcome.endedEarly) {
        std::fprintf(stderr, "korvash_make_demo: the demo did not replay to its end\n");
        return 1;
    }
    for (std::size_t at = 0; at < outcome.digests.size(); ++at) {
        game.digests.push_back({static_cast<int>(at), outcome.digests[at]});
    }
    const AtomicFile::Result saved = ReplaySession::save(output, game);
    if (!saved.ok()) {
        std::fprintf(stderr, "korvash_make_demo: %s: %s\n", output.c_str(), saved.error.c_str());
        return 1;
    }
    std::printf("korvash_make_demo: %s: %d ticks, stage cleared in tick %d, score %d\n",
                output.c_str(), tick, clearedAt, score);
    return 0;
}
