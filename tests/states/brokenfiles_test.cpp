// Every file the game reads during play, damaged in every way a hostile or unlucky user
// could, and a whole game run over it headless: Start on the title, ten seconds of play with
// fire held, Escape, Quit. Each case must end in one of the sound outcomes; the table of
// outcomes is docs/robustness.md, which this test keeps true (KORVASH_UPDATE_DOCS=1 writes
// it anew).
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "resources/filebytes.h"
#include "shell/gamestatemanager.h"
#include "shell/seams.h"
#include "sprites/boss.h"
#include "states/creditstate.h"
#include "states/playstate.h"
#include "states/titlestate.h"
#include "support/tempdir.h"
#include "support/tickscript.h"
#include "world/enemyfactory.h"
#include "world/stagetable.h"

namespace {

namespace fs = std::filesystem;

constexpr int PLAY_TICKS = 1000;           // ten seconds at 100 ticks a second
constexpr int TICK_LIMIT = 3 * PLAY_TICKS; // a case still running after this has hung
constexpr long MEMORY_LIMIT_KB = 200 * 1024;

struct GameFile {
    std::string name;
    const char* kind; // picture, sound, song or text
    // What a message about the file says: its name, or for the text files the words their
    // fixed message uses.
    const char* says = nullptr;
    // The stage the game reads the file in: a case on a later stage's file plays its way
    // there first.
    int stage = 1;
};

// Every file play reads, in the order the game reads them. The library's own files
// (allegro.cfg and the patch set) are read by the sound and system drivers, which only the
// real game starts: tests/e2e/library_files.sh damages them the same ways.
std::vector<GameFile> gameFiles() {
    std::vector<GameFile> files = {
        {"graphics/title.bmp", "picture"},
        {"music/title.mid", "song"},
    };
    for (const char* picture :
         {"graphics/kv.bmp", "graphics/vulcan.bmp", "graphics/hostile_vulcan.bmp",
          "graphics/beam.bmp", "graphics/asteroid_flying.bmp", "graphics/asteroid_hit.bmp",
          "graphics/asteroid_destroyed.bmp", "graphics/bullet_head_flying.bmp",
          "graphics/bullet_head_hit.bmp", "graphics/explosion.bmp", "graphics/swirl_flying.bmp",
          "graphics/swirl_hit.bmp", "graphics/boss1_normal.bmp", "graphics/boss1_hit.bmp",
          "graphics/boss1_dying.bmp", "graphics/power_up.bmp", "graphics/spacejunks.bmp"}) {
        files.push_back({picture, "picture"});
    }
    for (const Stage& stage : StageTable::all()) {
        files.push_back({stage.backdrop, "picture"});
    }
    for (const char* sound :
         {"sfx/meteordestroyed.wav", "sfx/vulcan.wav", "sfx/beam.wav", "sfx/power_up.wav"}) {
        files.push_back({sound, "sound"});
    }
    for (const Stage& stage : StageTable::all()) {
        files.push_back({stage.song, "song"});
        files.push_back({stage.bossSong, "song"});
    }
    for (int level = 1; level <= StageTable::COUNT; ++level) {
        const Stage& stage = StageTable::STAGES[level - 1];
        files.push_back({stage.levelFile, "text", "COULD NOT CREATE LEVEL!", level});
        files.push_back({stage.propsFile, "text", "COULD NOT CREATE PROPS!", level});
    }
    // A script is read as each stage whose enemies fly it is built: the case plays through
    // to the last stage, so that every script is read.
    for (const char* script : EnemyFactory::SCRIPTS) {
        files.push_back({script, "text", "COULD NOT CREATE MOVEMENT!", StageTable::COUNT});
    }
    return files;
}

const char* const DAMAGES[] = {"missing",         "empty",        "truncated to half",
                               "random bytes",    "another kind", "a directory",
                               "100000 x 100000", "0 x N",        "40 x 16777216"};

filebytes::Bytes readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const filebytes::Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// A valid file of another kind for each kind.
const char* otherKind(const std::string& kind) {
    return kind == "picture" ? "sfx/vulcan.wav" : "graphics/vulcan.bmp";
}

// Puts the damaged file in place of the original at `file`.
void damage(const fs::path& dir, const GameFile& game, const std::string& how) {
    const fs::path file = dir / game.name;
    filebytes::Bytes bytes = readBytes(file);
    fs::remove(file);
    if (how == "missing") {
        return;
    }
    if (how == "a directory") {
        fs::create_directories(file);
        return;
    }
    if (how == "empty") {
        bytes.clear();
    } else if (how == "truncated to half") {
        bytes.resize(bytes.size() / 2);
    } else if (how == "random bytes") {
        std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(game.name)));
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(random());
        }
    } else if (how == "another kind") {
        bytes = readBytes(dir / otherKind(game.kind));
    } else if (how == "100000 x 100000") {
        filebytes::put32(bytes, 18, 100000);
        filebytes::put32(bytes, 22, 100000);
    } else if (how == "0 x N") {
        filebytes::put32(bytes, 18, 0);
    } else if (how == "40 x 16777216") {
        filebytes::put32(bytes, 18, 40);
        filebytes::put32(bytes, 22, 16777216);
    }
    writeBytes(file, bytes);
}

long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Result {
    bool played = false; // the level ran its ten seconds
    bool hung = false;   // the game did not get back to Quit in time
    long peakKb = 0;     // resident memory at its highest
    std::vector<std::string> messages;
};

// Start, ten seconds of stage `stage` with fire held, Escape, Quit; or Quit when play refuses
// to start. The bosses of the stages before fall at once.
Result playOnce(int stage = 1) {
    Result result;
    Seams::clearMessages();
    resetPeakMemory();
    TitleState* title = TitleState::getInstance();
    int games = 0;
    int playTicks = 0;
    title->setNestedStates([] { return CreditState::getInstance(); },
                           [&] {
                               ++games;
                               return PlayState::getInstance();
                           });
    GameStateManager::pushState(title);
    title->init();
    TickScript script([&](int tick) -> TickScript::Keys {
        if (tick > TICK_LIMIT) {
            result.hung = true;
            return GameStateManager::getCurrentState() == title
                       ? TickScript::Keys{KEY_DOWN, KEY_ENTER}
                       : TickScript::Keys{KEY_ESC};
        }
        if (GameStateManager::getCurrentState() == title) {
            if (games == 0) {
                return {KEY_ENTER};
            }
            return title->getSelection() == 0 ? TickScript::Keys{KEY_ENTER}
                                              : TickScript::Keys{KEY_DOWN};
        }
        auto* play = dynamic_cast<PlayState*>(GameStateManager::getCurrentState());
        if (play && PlayState::currentLevel < stage) {
            Boss* boss = play->getBoss();
            if (boss && boss->isAlive()) {
                boss->move(500, 240);
                boss->takeDamage(boss->getLife());
            }
            return TickScript::Keys{KEY_K};
        }
        ++playTicks;
        return playTicks <= PLAY_TICKS ? TickScript::Keys{KEY_K} : TickScript::Keys{KEY_ESC};
    });
    title->run();
    GameStateManager::popState();
    result.played = playTicks > PLAY_TICKS;
    result.peakKb = peakMemoryKb();
    result.messages = Seams::messagesShown();
    Seams::clearMessages();
    return result;
}

// The outcome as the player sees it; an empty text is a fault.
std::string outcome(const GameFile& game, const Result& r, long memoryLimitKb) {
    if (r.hung) {
        return "";
    }
    if (r.peakKb > memoryLimitKb) {
        return "";
    }
    const std::string says = game.says ? game.says : game.name.c_str();
    bool named = !r.messages.empty();
    bool repeated = false;
    for (const std::string& m : r.messages) {
        named = named && m.find(says) != std::string::npos;
        repeated = repeated || m != r.messages[0];
    }
    // The messages say which file; several are only the same one again.
    if (!r.messages.empty() && (!named || repeated)) {
        return "";
    }
    if (r.messages.size() > 1 && r.played) {
        return "the same message naming the file " + std::to_string(r.messages.size()) +
               " times (once per reader), then plays";
    }
    if (r.messages.size() > 1) {
        return "";
    }
    if (named && r.played) {
        return "message naming the file, then plays";
    }
    if (named) {
        return "message naming the file, back to the title";
    }
    if (!r.played) {
        return "";
    }
    if (std::string(game.kind) == "sound") {
        return "plays, the effect silent";
    }
    // The title menu works over black without its picture.
    return game.name == "graphics/title.bmp" ? "plays, the title menu over black" : "plays";
}

} // namespace

TEST(BrokenFiles, EveryDamagedFileRunsOrIsNamedInOneMessageWithoutCrashHangOrExcess) {
    const fs::path source = fs::current_path(); // the game folder
    TempDir dir;
    const std::vector<GameFile> files = gameFiles();
    for (const GameFile& game : files) {
        fs::create_directories((dir.path / game.name).parent_path());
        fs::copy_file(source / game.name, dir.path / game.name);
    }
    ScopedWorkingDir cwd(dir.path);

    const Result clean = playOnce();
    ASSERT_TRUE(clean.played);
    ASSERT_TRUE(clean.messages.empty()) << clean.messages[0];
    long memoryLimitKb = MEMORY_LIMIT_KB;
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed memory in quarantine (up to 256 MB) and adds its shadow:
    // there the limit counts from what the undamaged game reached.
    memoryLimitKb += clean.peakKb + 256 * 1024;
#endif

    std::map<std::string, int> counts;
    std::ostringstream table;
    table << "| File | Damage | Outcome |\n|---|---|---|\n";
    for (const GameFile& game : files) {
        const filebytes::Bytes original = readBytes(dir.path / game.name);
        for (const std::string how : DAMAGES) {
            const bool headerCase = how.find(" x ") != std::string::npos;
            if (headerCase && std::string(game.kind) != "picture") {
                continue;
            }
            damage(dir.path, game, how);
            const Result result = playOnce(game.stage);
            fs::remove_all(dir.path / game.name);
            writeBytes(dir.path / game.name, original);

            const std::string seen = outcome(game, result, memoryLimitKb);
            EXPECT_FALSE(seen.empty())
                << game.name << ", " << how << ": played " << result.played << ", hung "
                << result.hung << ", peak " << result.peakKb << " kB, " << result.messages.size()
                << " messages" << (result.messages.empty() ? "" : ", first: " + result.messages[0]);
            ++counts[seen.empty() ? "FAULT" : seen];
            table << "| `" << game.name << "` | " << how << " | " << (seen.empty() ? "FAULT" : seen)
                  << " |\n";
        }
    }

    std::ostringstream doc;
    doc << "# Damaged files\n\n"
        << "Written by `tests/states/brokenfiles_test.cpp`, which fails when this page no longer\n"
        << "matches what the game does (run it with `KORVASH_UPDATE_DOCS=1` to write it anew).\n"
        << "Each case replaces one file the game reads during play with a damaged one, then plays\n"
        << "a whole game headless: Start, ten seconds with fire held, Escape, Quit (for a later\n"
        << "stage's level or props file, ten seconds of that stage, the bosses before it felled "
           "at\n"
        << "once). A picture, sound or song is checked on its bytes before the library reads it;\n"
        << "one that fails is treated as missing."
        << (counts.count("FAULT") ? "\n\n" : " No case crashed, hung or used more than 200 MB.\n\n")
        << "Beyond these cases every reader is fuzzed: `fuzz/` holds a target for the level and\n"
        << "props files (with the factories behind them), the movement script, pictures, sounds,\n"
        << "songs and recorded games, which `scripts/fuzz.sh` runs under libFuzzer and AFL++ with\n"
        << "AddressSanitizer and UBSan, from the corpora kept in `fuzz/corpus/`. An input that\n"
        << "makes either engine find a crash, a leak or a hang becomes a case here or in the\n"
        << "target's own tests, with the fix.\n\n";
    for (const auto& [seen, count] : counts) {
        doc << "- " << seen << ": " << count << " cases\n";
    }
    doc << "\n" << table.str();

    // The page's last section, on the files only the library reads, belongs to the
    // end-to-end test that plays them with a sound driver; this test owns what comes before.
    const fs::path page = fs::path(KORVASH_SOURCE_DIR) / "docs/robustness.md";
    const auto readPage = [&page] {
        std::ifstream committed(page);
        return std::string{std::istreambuf_iterator<char>(committed),
                           std::istreambuf_iterator<char>()};
    };
    const auto librarySection = [](const std::string& text) {
        const std::size_t at = text.find("\n\n## The library's own files\n");
        return at == std::string::npos ? text.size() : at + 1;
    };
    if (std::getenv("KORVASH_UPDATE_DOCS")) {
        const std::string old = readPage();
        std::ofstream(page) << doc.str() << old.substr(librarySection(old));
    }
    const std::string written = readPage();
    EXPECT_EQ(written.substr(0, librarySection(written)), doc.str())
        << "docs/robustness.md is out of date: run this test with KORVASH_UPDATE_DOCS=1";
}
