// Recording and replaying on the real content of the game folder, headless.
#include <allegro.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/playdigest.h"
#include "app/recorder.h"
#include "app/replayfile.h"
#include "app/replayplay.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "sprites/boss.h"
#include "sprites/gamebackground.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "support/tempdir.h"
#include "world/gamerandom.h"

namespace {

using namespace Input;
using Pilot = std::function<uint8_t(int tick, const PlayState& play)>;

// Plays one game as the title menu would start it (a recorder the caller holds hears of it
// through the play state's announcements) and returns the digest after each tick that
// presented a frame. Without drawing, the back buffer and the background are clipped away,
// as a headless replay does.
std::vector<uint64_t> playRecorded(const Pilot& pilot, bool draw) {
    auto* play = PlayState::getInstance();
    std::vector<uint64_t> digests;
    int tick = 0;
    Input::setSource([&](Input::Screen) -> Input::KeySet {
        if (tick == 0 && !draw) {
            set_clip_rect(GameManager::buffer, 0, 0, -1, -1);
            set_clip_rect(play->getBackground()->getScrollBuffer(), 0, 0, -1, -1);
        }
        return pilot(tick++, *play);
    });
    Seams::setPresentHook([&](BITMAP*) { digests.push_back(PlayDigest::of(*play)); });
    Seams::setWaitHook([] { GameTimer::game_ticker = 1; });
    GameStateManager::runNested(play);
    Seams::setWaitHook(nullptr);
    GameTimer::game_ticker = 0;
    Seams::setPresentHook(nullptr);
    Input::setSource(nullptr);
    set_clip_rect(GameManager::buffer, 0, 0, GameManager::GAME_WIDTH - 1,
                  GameManager::GAME_HEIGHT - 1);
    return digests;
}

// Fires and weaves for `ticks` ticks, then leaves.
Pilot weaver(int ticks) {
    return [ticks](int tick, const PlayState&) -> uint8_t {
        if (tick >= ticks) {
            return KEYS_LEAVE;
        }
        const uint8_t moves[] = {KEYS_RIGHT, KEYS_DOWN, KEYS_UP | KEYS_RIGHT, KEYS_LEFT};
        return KEYS_FIRE | moves[tick / 40 % 4];
    };
}

// Holds A and D (the ship stays put and plays on without life), fires, and stays level with
// the boss, so that the boss patrols, rolls rand() every tick and fires its bursts. Leaves
// once the boss has patrolled for 600 ticks.
uint8_t bossWatcher(int tick, const PlayState& play) {
    static int patrolStart = -1;
    const Boss& boss = *play.getBoss();
    if (tick == 0) {
        patrolStart = -1;
    }
    if (patrolStart < 0 && boss.x <= 480) {
        patrolStart = tick;
    }
    if (patrolStart >= 0 && tick - patrolStart >= 600) {
        return KEYS_LEAVE;
    }
    uint8_t keys = KEYS_FIRE | KEYS_LEFT | KEYS_RIGHT;
    const Ship& ship = *PlayState::ship;
    if (ship.y < boss.y + 8) {
        keys |= KEYS_DOWN;
    } else if (ship.y > boss.y + 12) {
        keys |= KEYS_UP;
    }
    return keys;
}

TEST(ReplaySessionTest, AReplayReproducesTheRecordedGameTickForTick) {
    TempDir dir;
    const std::string file = (dir.path / "game.kvr").string();
    std::vector<uint64_t> live;
    {
        ReplaySession::Recorder recorder(file);
        live = playRecorded(weaver(400), true);
    }

    Replay::Game game;
    std::string warning;
    ASSERT_EQ(ReplaySession::load(file, game, warning), "");
    EXPECT_EQ(warning, "");
    ASSERT_EQ(game.keys.size(), 401u); // 400 ticks of play and the Escape tick
    EXPECT_EQ(game.keys.back(), KEYS_LEAVE);
    EXPECT_EQ(game.keys[0], KEYS_FIRE | KEYS_RIGHT);
    EXPECT_EQ(game.dataHash, Replay::hashDataFiles(ReplaySession::dataFiles()));

    // Drawing or not, the replay passes through the same states; the Escape tick changes
    // nothing and presents no frame.
    const ReplaySession::Outcome drawn = ReplaySession::playHeadless(game, true);
    const ReplaySession::Outcome fast = ReplaySession::playHeadless(game, false);
    ASSERT_EQ(live.size(), 400u);
    ASSERT_EQ(fast.digests.size(), 401u);
    EXPECT_FALSE(fast.endedEarly);
    EXPECT_EQ(fast.digests, drawn.digests);
    EXPECT_EQ(std::vector<uint64_t>(fast.digests.begin(), fast.digests.end() - 1), live);
    EXPECT_EQ(fast.digests[400], fast.digests[399]);
}

// rand() runs on through a session: the second game meets the boss with another part of the
// sequence, and its recording must bring a fresh replay to that part.
TEST(ReplaySessionTest, ASecondGameOfASessionReplaysAlikeThroughTheRandomSequence) {
    TempDir dir;
    const std::string file = (dir.path / "second.kvr").string();
    ReplaySession::Recorder recorder(file);
    GameRandom::restart(0);
    playRecorded(bossWatcher, false);
    const uint64_t drawnByFirst = GameRandom::drawn();
    ASSERT_GT(drawnByFirst, 500u);
    const std::vector<uint64_t> live = playRecorded(bossWatcher, false);

    Replay::Game game;
    std::string warning;
    ASSERT_EQ(ReplaySession::load(file, game, warning), "");
    EXPECT_EQ(game.randDrawn, drawnByFirst);
    const ReplaySession::Outcome replay = ReplaySession::playHeadless(game, false);
    ASSERT_EQ(replay.digests.size(), live.size() + 1);
    EXPECT_EQ(std::vector<uint64_t>(replay.digests.begin(), replay.digests.end() - 1), live);

    // The same keys from the start of the sequence play a different fight.
    game.randDrawn = 0;
    EXPECT_NE(ReplaySession::playHeadless(game, false).digests, replay.digests);
}

TEST(ReplaySessionTest, ARecordingThatStopsWithoutEscapeEndsWhereItStops) {
    Replay::Game game;
    game.keys.assign(50, KEYS_RIGHT);
    const ReplaySession::Outcome outcome = ReplaySession::playHeadless(game, false);
    EXPECT_EQ(outcome.digests.size(), 50u);
    EXPECT_FALSE(outcome.endedEarly);

    game.keys[20] = KEYS_LEAVE;
    const ReplaySession::Outcome early = ReplaySession::playHeadless(game, false);
    EXPECT_EQ(early.digests.size(), 21u);
    EXPECT_TRUE(early.endedEarly);
}

TEST(ReplaySessionTest, AnUnwritableFileLetsTheGamePlayAndSaysWhyNothingWasSaved) {
    TempDir dir;
    const std::string notAFolder = dir.write("plain", "x");
    const std::string file = notAFolder + "/game.kvr";
    testing::internal::CaptureStderr();
    std::vector<uint64_t> live;
    {
        ReplaySession::Recorder recorder(file);
        live = playRecorded(weaver(30), false);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(live.size(), 30u);
    EXPECT_NE(said.find(file + " cannot be written (Not a directory)"), std::string::npos) << said;
    EXPECT_NE(said.find("the game was not saved to " + file + ": Not a directory"),
              std::string::npos)
        << said;
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The program may end during a game (a closed window); what was played is saved on the way out.
TEST(ReplaySessionDeathTest, AGameStillRunningAtExitIsSaved) {
#ifdef _WIN32
    // Windows runs the body in a new process, whose temporary folder is not this one: the
    // Wine test's Ctrl+C during a recorded game checks the save on the way out there.
    GTEST_SKIP() << "a death test's body runs in a fresh process on Windows";
#endif
    TempDir dir;
    const std::string file = (dir.path / "exit.kvr").string();
    EXPECT_EXIT(
        {
            ReplaySession::Recorder recorder(file);
            recorder.begin();
            for (int tick = 0; tick < 3; ++tick) {
                Input::beginTick(Input::Screen::PLAY);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    Replay::Game game;
    std::string warning;
    ASSERT_EQ(ReplaySession::load(file, game, warning), "");
    EXPECT_EQ(game.keys, std::vector<uint8_t>(3, KEYS_NONE));
}

TEST(ReplaySessionTest, LoadRefusesWhatCannotBePlayedAndWarnsOfAnotherVersion) {
    TempDir dir;
    Replay::Game game;
    game.gameVersion = ReplaySession::gameVersion();
    game.dataHash = Replay::hashDataFiles(ReplaySession::dataFiles());
    game.keys = {KEYS_FIRE};
    const std::string good = dir.write("good.kvr", Replay::format(game));
    game.gameVersion = "0.0.1-old";
    const std::string old = dir.write("old.kvr", Replay::format(game));
    game.dataHash ^= 1;
    const std::string otherLevel = dir.write("other.kvr", Replay::format(game));
    const std::string broken = dir.write("broken.kvr", "korvash-replay 1\ngame");

    struct Case {
        std::string file;
        std::string error;
        std::string warning;
    };
    const Case cases[] = {
        {good, "", ""},
        {old, "", "recorded by Korvash 0.0.1-old; this is " + ReplaySession::gameVersion()},
        {otherLevel, "recorded with other level, props or movement files", ""},
        {broken, "line 2: the file ends in the middle of a line", ""},
        {(dir.path / "missing.kvr").string(), "cannot be read: No such file or directory", ""},
        {dir.path.string(), "cannot be read", ""},
    };
    for (const Case& c : cases) {
        Replay::Game loaded;
        std::string warning;
        const std::string error = ReplaySession::load(c.file, loaded, warning);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.file << ": " << error;
        EXPECT_EQ(c.error.empty(), error.empty()) << c.file << ": " << error;
        EXPECT_EQ(warning.substr(0, c.warning.size()), c.warning) << c.file;
    }
}

} // namespace
