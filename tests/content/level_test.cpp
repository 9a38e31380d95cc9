// The level, props and movement files: only characters the game knows, nothing under the
// heads-up band or off the bottom of the screen, and waves paced for the minute before the
// boss arrives.
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "world/enemyfactory.h"
#include "world/stagetable.h"

namespace {

constexpr int kCellWidth = 32;
constexpr int kCellHeight = 24;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kHudBottom = 25; // the band covers rows 0 to 25
constexpr int kTicksPerSecond = 100;
// The boss starts at x 6000 and moves 1 px a tick: it comes on screen at this tick.
constexpr int kBossArrival = 6000 - kScreenWidth;

struct Placed {
    char c;
    int column;
    int line;
};

std::vector<Placed> objectsIn(const std::vector<std::string>& lines) {
    std::vector<Placed> out;
    for (size_t line = 0; line < lines.size(); ++line) {
        for (size_t col = 0; col < lines[line].size(); ++col) {
            if (lines[line][col] != ' ') {
                out.push_back({lines[line][col], static_cast<int>(col), static_cast<int>(line)});
            }
        }
    }
    return out;
}

// Pixels per tick each character moves left, and the sheet its height comes from.
struct Kind {
    int speed;
    const char* sheet;
};
const std::map<char, Kind> kLevelKinds = {
    {'O', {2, "asteroid_flying.bmp"}}, {'B', {2, "bullet_head_flying.bmp"}},
    {'S', {1, "swirl_flying.bmp"}},    {'s', {1, "swirl_flying.bmp"}},
    {'P', {2, "power_up.bmp"}},
};
const std::map<char, Kind> kPropKinds = {
    {'J', {1, "spacejunks.bmp"}},
    {'j', {1, "spacejunks.bmp"}},
};

// Tick at which an object placed in `column` reaches the right edge of the screen.
int entryTick(const Placed& p, int speed) {
    return std::max(0, (p.column * kCellWidth - kScreenWidth) / speed);
}

int sheetHeight(const char* sheet) {
    return content::parseBmp(content::readFile(std::string("graphics/") + sheet)).height;
}

struct GridCase {
    const char* file;
    size_t maxLineLength; // what the game's line reader takes
    const std::map<char, Kind>* kinds;
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.file;
}

// Every stage's two grids.
std::vector<GridCase> grids() {
    std::vector<GridCase> out;
    for (const Stage& stage : StageTable::all()) {
        out.push_back({stage.levelFile, 511, &kLevelKinds});
        out.push_back({stage.propsFile, 254, &kPropKinds});
    }
    return out;
}

class LevelGrid : public ::testing::TestWithParam<GridCase> {
  protected:
    std::vector<std::string> lines = content::readLines(GetParam().file);
};

TEST_P(LevelGrid, UsesOnlyKnownCharactersInLinesTheGameReadsWhole) {
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), GetParam().maxLineLength) << "line " << i;
    }
    for (const Placed& p : objectsIn(lines)) {
        EXPECT_TRUE(GetParam().kinds->count(p.c))
            << "'" << p.c << "' at line " << p.line << ", column " << p.column;
    }
}

// Nothing under the heads-up band, and every object wholly on screen vertically.
TEST_P(LevelGrid, KeepsObjectsBetweenTheBandAndTheBottomEdge) {
    for (const Placed& p : objectsIn(lines)) {
        const auto kind = GetParam().kinds->find(p.c);
        if (kind == GetParam().kinds->end()) {
            continue;
        }
        const int top = p.line * kCellHeight;
        EXPECT_GT(top, kHudBottom) << "'" << p.c << "' under the band at line " << p.line;
        EXPECT_LE(top + sheetHeight(kind->second.sheet), kScreenHeight)
            << "'" << p.c << "' runs off the bottom at line " << p.line;
    }
}

INSTANTIATE_TEST_SUITE_P(LevelFiles, LevelGrid, ::testing::ValuesIn(grids()));

// Stage n (from 1) as the parameter.
class Level : public ::testing::TestWithParam<int> {
  protected:
    const Stage& stage() const { return StageTable::STAGES[GetParam() - 1]; }
    std::vector<Placed> levelObjects() const {
        return objectsIn(content::readLines(stage().levelFile));
    }
};

std::vector<int> entryTicks(const std::vector<Placed>& objects, const std::string& chars,
                            const std::map<char, Kind>& kinds) {
    std::vector<int> ticks;
    for (const Placed& p : objects) {
        if (chars.find(p.c) != std::string::npos) {
            ticks.push_back(entryTick(p, kinds.at(p.c).speed));
        }
    }
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

// Every kind of enemy takes part, in numbers that make waves.
TEST_P(Level, HasWavesOfEveryEnemyKind) {
    std::map<char, int> count;
    for (const Placed& p : levelObjects()) {
        ++count[p.c];
    }
    EXPECT_GE(count['O'], 30) << "asteroid fields";
    EXPECT_GE(count['B'], 20) << "lines of bullet heads";
    EXPECT_GE(count['S'], 5) << "swirls that fire when level with the ship";
    EXPECT_GE(count['s'], 8) << "swirls that turn and retreat";
}

// Enemies keep coming until shortly before the boss and no longer: the last one enters in
// the ten seconds before it, and there is no long lull on the way.
TEST_P(Level, PacesTheEnemiesForTheMinuteBeforeTheBoss) {
    const std::vector<int> ticks = entryTicks(levelObjects(), "OBSs", kLevelKinds);
    ASSERT_FALSE(ticks.empty());
    EXPECT_LT(ticks.front(), 5 * kTicksPerSecond) << "the first enemy keeps the player waiting";
    EXPECT_LT(ticks.back(), kBossArrival) << "the last enemy arrives with the boss";
    EXPECT_GT(ticks.back(), kBossArrival - 10 * kTicksPerSecond) << "the level ends too early";
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_LT(ticks[i] - ticks[i - 1], 4 * kTicksPerSecond)
            << "a lull before tick " << ticks[i];
    }
    // The waves build up: the last third is at least as busy as the first.
    const int third = kBossArrival / 3;
    const auto inRange = [&](int from, int to) {
        return std::count_if(ticks.begin(), ticks.end(),
                             [&](int t) { return t >= from && t < to; });
    };
    EXPECT_GE(inRange(2 * third, kBossArrival), inRange(0, third));
}

// Two power-ups raise the gun from level 1 to 3; both come well before the first boss. The
// gun's level carries over into the later stages.
TEST(FirstLevel, OffersTwoPowerUpsWellBeforeTheBoss) {
    const std::vector<int> ticks = entryTicks(
        objectsIn(content::readLines(StageTable::STAGES[0].levelFile)), "P", kLevelKinds);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_LT(ticks[1], kBossArrival - 15 * kTicksPerSecond);
}

TEST_P(Level, HasPropsDriftingAcrossTheWholeLevel) {
    const std::vector<int> ticks =
        entryTicks(objectsIn(content::readLines(stage().propsFile)), "Jj", kPropKinds);
    ASSERT_GE(ticks.size(), 8u);
    EXPECT_LT(ticks.front(), 5 * kTicksPerSecond);
    EXPECT_GT(ticks.back(), kBossArrival - 10 * kTicksPerSecond);
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_LT(ticks[i] - ticks[i - 1], 8 * kTicksPerSecond);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, Level, ::testing::Range(1, StageTable::COUNT + 1));

// Groups as the game reads them: from each '[' to the next ']' on the same line, two
// integers read by "%d%d".
std::vector<std::pair<int, int>> movementPairs(const std::vector<std::string>& lines) {
    std::vector<std::pair<int, int>> pairs;
    for (const std::string& line : lines) {
        for (size_t open = line.find('['); open != std::string::npos;
             open = line.find('[', open + 1)) {
            const size_t close = line.find(']', open);
            if (close == std::string::npos) {
                continue;
            }
            int a = 0;
            int b = 0;
            if (std::sscanf(line.substr(open + 1, close - open - 1).c_str(), "%d%d", &a, &b) == 2) {
                pairs.push_back({a, b});
            }
        }
    }
    return pairs;
}

// Every script an enemy reads holds lines the reader takes whole and steps to follow.
TEST(MovementScripts, EveryScriptHoldsStepsInLinesReadWhole) {
    for (const char* script : EnemyFactory::movementScripts()) {
        const std::vector<std::string> lines = content::readLines(script);
        ASSERT_FALSE(lines.empty()) << script;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 254u) << script;
        }
        EXPECT_GE(movementPairs(lines).size(), 8u) << script;
    }
}

// A zigzag along x: steady steps in x while the y steps swing one way and back.
TEST(MovementScript, ZigzagsAlongX) {
    const std::vector<std::string> lines = content::readLines("ai/zigzagx.kai");
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 254u);
    }
    const auto pairs = movementPairs(lines);
    ASSERT_GE(pairs.size(), 8u);
    int turns = 0;
    int drift = 0;
    int swing = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].first < 0, pairs[0].first < 0) << "x turns back at group " << i;
        EXPECT_NE(pairs[i].first, 0);
        drift += pairs[i].second;
        swing += std::abs(pairs[i].second);
        if (i > 0 && (pairs[i].second > 0) != (pairs[i - 1].second > 0)) {
            ++turns;
        }
    }
    EXPECT_GE(turns, 2);
    EXPECT_LE(std::abs(drift), swing / 4) << "the path should come back to its line";
}

} // namespace
