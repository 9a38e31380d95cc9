// The table of stages drives the content: every row's files are in the source and in the
// game folder the build fills, the recording's data hash covers them, and each boss is at
// least as strong as the one before.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/replayfile.h"
#include "content/content_files.h"
#include "support/tempdir.h"
#include "world/enemyfactory.h"
#include "world/stagetable.h"
#include "world/updownfireaction.h"

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_DATA = fs::path(KORVASH_SOURCE_DIR) / "data";

bool inHash(const std::string& file) {
    const std::vector<std::string> files = ReplaySession::dataFiles();
    return std::find(files.begin(), files.end(), file) != files.end();
}

// Run in the game folder: the build's copy.
TEST(StageTableContent, EveryRowsFilesAreInTheGameFolderAndTheAuthoredOnesCopiedAsWritten) {
    for (int level = 1; level <= StageTable::COUNT; ++level) {
        const Stage& stage = StageTable::STAGES[level - 1];
        SCOPED_TRACE("stage " + std::to_string(level));
        for (const char* authored : {stage.levelFile, stage.propsFile}) {
            ASSERT_TRUE(fs::is_regular_file(SOURCE_DATA / authored)) << authored;
            ASSERT_TRUE(fs::is_regular_file(authored)) << authored << " is not copied";
            EXPECT_EQ(content::readFile(authored),
                      content::readFile((SOURCE_DATA / authored).string()))
                << authored;
            EXPECT_TRUE(inHash(authored)) << authored;
        }
        for (const char* made : {stage.backdrop, stage.song, stage.bossSong}) {
            EXPECT_TRUE(fs::is_regular_file(made)) << made << " is not generated";
        }
    }
    for (const char* script : EnemyFactory::SCRIPTS) {
        ASSERT_TRUE(fs::is_regular_file(SOURCE_DATA / script)) << script;
        EXPECT_EQ(content::readFile(script), content::readFile((SOURCE_DATA / script).string()))
            << script;
        EXPECT_TRUE(inHash(script)) << script;
    }
}

// A recording made with other files for any stage no longer matches.
TEST(StageTableContent, TheDataHashChangesWithAnyStagesFile) {
    TempDir dir;
    const std::vector<std::string> files = ReplaySession::dataFiles();
    for (const std::string& file : files) {
        fs::create_directories((dir.path / file).parent_path());
        fs::copy_file(file, dir.path / file);
    }
    ScopedWorkingDir cwd(dir.path);
    const uint64_t original = Replay::hashDataFiles(files);
    for (const std::string& file : files) {
        const std::vector<uint8_t> bytes = content::readFile(file);
        std::ofstream(file, std::ios::app) << "\n";
        EXPECT_NE(Replay::hashDataFiles(files), original) << file;
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        ASSERT_EQ(Replay::hashDataFiles(files), original) << file;
    }
}

// Each stage's boss is no weaker than the last one's, and its die can show the face that
// starts a burst.
TEST(StageTableContent, EachBossIsAtLeastAsStrongAsTheOneBefore) {
    for (int i = 0; i < StageTable::COUNT; ++i) {
        const BossParameters& boss = StageTable::STAGES[i].boss;
        EXPECT_GT(boss.life, 0) << i;
        EXPECT_GT(boss.speed, 0) << i;
        EXPECT_GT(boss.burstLength, 0) << i;
        EXPECT_GE(boss.fireOdds, UpDownFireAction::FIRE_FACE) << i;
        if (i > 0) {
            const BossParameters& before = StageTable::STAGES[i - 1].boss;
            EXPECT_GE(boss.life, before.life) << i;
            EXPECT_GE(boss.burstLength, before.burstLength) << i;
            EXPECT_LE(boss.fireOdds, before.fireOdds) << i;
        }
    }
    const BossParameters& first = StageTable::STAGES[0].boss;
    EXPECT_EQ(first.life, 1000) << "the first stage's boss is the game's own";
    EXPECT_EQ(first.burstLength, UpDownFireAction::BURST_LENGTH);
    EXPECT_EQ(first.fireOdds, UpDownFireAction::FIRE_ODDS);
}

} // namespace
