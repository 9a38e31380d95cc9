// The level, props and movement files: only characters the game knows, nothing under the
// heads-up band or off the bottom of the screen, waves paced for the minute before the boss
// and fed on through the fight, no edge of the field left where a parked ship is safe, and
// each stage harder than the one before.
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "content/content_files.h"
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

// Pixels per tick each character moves left until it is on screen, the sheet its height
// comes from, its life points (0: not an enemy) and the movement script it flies, if any.
struct Kind {
    int speed;
    const char* sheet;
    int life = 0;
    const char* script = nullptr;
};
const std::map<char, Kind> kLevelKinds = {
    {'O', {2, "asteroid_flying.bmp", 50}},
    {'B', {2, "bullet_head_flying.bmp", 25}},
    {'S', {1, "swirl_flying.bmp", 30}},
    {'s', {1, "swirl_flying.bmp", 1}},
    {'U', {1, "swirl_flying.bmp", 30, "ai/skim.kai"}},
    {'W', {1, "swirl_flying.bmp", 30, "ai/weave.kai"}},
    {'P', {2, "power_up.bmp"}},
};
const std::map<char, Kind> kPropKinds = {
    {'J', {1, "spacejunks.bmp"}},
    {'j', {1, "spacejunks.bmp"}},
};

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

// How far a script takes its swirl from the row it was placed in: the highest and lowest
// points of the path (up negative) and where it ends.
struct Reach {
    int up = 0;
    int down = 0;
    int end = 0;
};

Reach reachOf(const char* script) {
    Reach reach;
    if (!script) {
        return reach;
    }
    for (const auto& [dx, dy] : movementPairs(content::readLines(script))) {
        reach.end += dy;
        reach.up = std::min(reach.up, reach.end);
        reach.down = std::max(reach.down, reach.end);
    }
    return reach;
}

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

// Every stage's two grids, from the table of stages.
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

// Nothing under the heads-up band, and every object wholly on screen vertically, along the
// whole path of a scripted swirl.
TEST_P(LevelGrid, KeepsObjectsBetweenTheBandAndTheBottomEdge) {
    for (const Placed& p : objectsIn(lines)) {
        const auto kind = GetParam().kinds->find(p.c);
        if (kind == GetParam().kinds->end()) {
            continue;
        }
        const Reach reach = reachOf(kind->second.script);
        const int top = p.line * kCellHeight;
        EXPECT_GT(top + reach.up, kHudBottom)
            << "'" << p.c << "' under the band at line " << p.line;
        EXPECT_LE(top + reach.down + sheetHeight(kind->second.sheet), kScreenHeight)
            << "'" << p.c << "' runs off the bottom at line " << p.line;
    }
}

INSTANTIATE_TEST_SUITE_P(LevelFiles, LevelGrid, ::testing::ValuesIn(grids()));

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

const std::string kEnemies = "OBSsUW";

// Every stage's level file, then its props file, in the order they are played.
std::vector<const char*> stageFiles(bool props) {
    std::vector<const char*> files;
    for (const Stage& stage : StageTable::all()) {
        files.push_back(props ? stage.propsFile : stage.levelFile);
    }
    return files;
}
const std::vector<const char*> kLevels = stageFiles(false);

class Level : public ::testing::TestWithParam<const char*> {
  protected:
    std::vector<Placed> objects = objectsIn(content::readLines(GetParam()));
};

// Every kind of the first stage takes part, in numbers that make waves.
TEST_P(Level, HasWavesOfEveryEnemyKind) {
    std::map<char, int> count;
    for (const Placed& p : objects) {
        ++count[p.c];
    }
    EXPECT_GE(count['O'], 30) << "asteroid fields";
    EXPECT_GE(count['B'], 20) << "lines of bullet heads";
    EXPECT_GE(count['S'], 5) << "swirls that fire when level with the ship";
    EXPECT_GE(count['s'], 8) << "swirls that turn and retreat";
}

// Enemies keep coming until the boss, with no long lull on the way, and on into the fight for
// at least a minute.
TEST_P(Level, PacesTheEnemiesForTheMinuteBeforeTheBossAndTheFight) {
    const std::vector<int> ticks = entryTicks(objects, kEnemies, kLevelKinds);
    ASSERT_FALSE(ticks.empty());
    EXPECT_LT(ticks.front(), 5 * kTicksPerSecond) << "the first enemy keeps the player waiting";
    EXPECT_GT(ticks.back(), kBossArrival + 60 * kTicksPerSecond) << "the fight runs out of enemies";
    for (size_t i = 1; i < ticks.size() && ticks[i] < kBossArrival; ++i) {
        EXPECT_LT(ticks[i] - ticks[i - 1], 4 * kTicksPerSecond)
            << "a lull before tick " << ticks[i];
    }
    // The waves build up: the last third before the boss is at least as busy as the first.
    const int third = kBossArrival / 3;
    const auto inRange = [&](int from, int to) {
        return std::count_if(ticks.begin(), ticks.end(),
                             [&](int t) { return t >= from && t < to; });
    };
    EXPECT_GE(inRange(2 * third, kBossArrival), inRange(0, third));
}

// Two power-ups raise the gun by two levels; both come well before the boss.
TEST_P(Level, OffersTwoPowerUpsWellBeforeTheBoss) {
    const std::vector<int> ticks = entryTicks(objects, "P", kLevelKinds);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_LT(ticks[1], kBossArrival - 15 * kTicksPerSecond);
}

// A ship parked at an edge of the field and firing ahead: at the top limit (its top at row
// 21) or at the bottom (its top at row 437), 50 x 40, the top 20 rows of its box out of reach.
struct Parked {
    const char* edge;
    int top;
};
constexpr int kShipHeight = 40;
constexpr int kShipSafeTop = 20;
constexpr Parked kEdges[] = {{"top", 21}, {"bottom", 437}};

// Whether an enemy flying along rows [top, bottom] meets the parked ship: a drifter by
// touching the reachable part of its box, a swirl also by firing at it, which it does when
// the two boxes overlap.
bool reaches(char c, int top, int bottom, const Parked& ship) {
    const int reachableTop = c == 'O' || c == 'B' ? ship.top + kShipSafeTop : ship.top;
    return top <= ship.top + kShipHeight && bottom >= reachableTop;
}

// No edge is safe: from the first seconds to a minute into the boss fight, enemies that fly
// where a ship parked at the edge sits come at least every 15 s. The swirls that turn and
// retreat never reach the left of the field and do not count.
TEST_P(Level, LeavesNoEdgeWhereAParkedShipIsSafe) {
    for (const Parked& ship : kEdges) {
        std::vector<int> ticks;
        for (const Placed& p : objects) {
            const auto kind = kLevelKinds.find(p.c);
            if (kind == kLevelKinds.end() || kind->second.life == 0 || p.c == 's') {
                continue;
            }
            const Reach reach = reachOf(kind->second.script);
            const int top = p.line * kCellHeight;
            // A scripted swirl is met where its path goes; a skimmer ends up flying level.
            const int from = top + (p.c == 'U' ? reach.end : reach.up);
            const int to =
                top + (p.c == 'U' ? reach.end : reach.down) + sheetHeight(kind->second.sheet);
            if (reaches(p.c, from, to, ship)) {
                ticks.push_back(entryTick(p, kind->second.speed));
            }
        }
        std::sort(ticks.begin(), ticks.end());
        ticks.push_back(kBossArrival + 60 * kTicksPerSecond);
        int last = 0;
        for (int tick : ticks) {
            EXPECT_LE(tick - last, 15 * kTicksPerSecond)
                << ship.edge << ": nothing comes between ticks " << last << " and " << tick;
            last = tick;
            if (tick >= kBossArrival + 60 * kTicksPerSecond) {
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, Level, ::testing::ValuesIn(kLevels));

// The life of the enemies that come before the boss, per stage.
int lifeBeforeTheBoss(const char* file) {
    int life = 0;
    for (const Placed& p : objectsIn(content::readLines(file))) {
        const auto kind = kLevelKinds.find(p.c);
        if (kind != kLevelKinds.end() && entryTick(p, kind->second.speed) < kBossArrival) {
            life += kind->second.life;
        }
    }
    return life;
}

// Each stage sends clearly more enemy life at the player in its minute than the one before.
TEST(Stages, GetHarderOneAfterAnother) {
    for (size_t i = 1; i < kLevels.size(); ++i) {
        EXPECT_GT(lifeBeforeTheBoss(kLevels[i]), lifeBeforeTheBoss(kLevels[i - 1]) * 11 / 10)
            << kLevels[i] << " is not harder than " << kLevels[i - 1];
    }
}

class Props : public ::testing::TestWithParam<const char*> {};

TEST_P(Props, DriftAcrossTheWholeLevel) {
    const std::vector<int> ticks =
        entryTicks(objectsIn(content::readLines(GetParam())), "Jj", kPropKinds);
    ASSERT_GE(ticks.size(), 8u);
    EXPECT_LT(ticks.front(), 5 * kTicksPerSecond);
    EXPECT_GT(ticks.back(), kBossArrival - 10 * kTicksPerSecond);
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_LT(ticks[i] - ticks[i - 1], 8 * kTicksPerSecond);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, Props, ::testing::ValuesIn(stageFiles(true)));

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

// Every script a swirl flies: lines the reader takes whole, and a path that always heads
// left, so that the swirl crosses the field and leaves it.
TEST(MovementScript, EveryScriptHeadsLeftAllTheWay) {
    for (const char* file : {"ai/zigzagx.kai", "ai/skim.kai", "ai/weave.kai"}) {
        const std::vector<std::string> lines = content::readLines(file);
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 254u) << file;
        }
        const auto pairs = movementPairs(lines);
        ASSERT_FALSE(pairs.empty()) << file;
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_LT(pairs[i].first, 0) << file << " group " << i;
        }
    }
}

// A skimmer placed in the fourth row comes on screen just below the heads-up band, level with
// a ship at the top limit, and the shots from its gun (at the middle of its 32 rows, 10 rows
// tall) fly along the part of that ship's box that can be hit: every volley it fires crosses
// the strip, however the ship's gun covers the swirl.
TEST(MovementScript, SkimBringsAFourthRowSwirlLevelWithTheTopShip) {
    const int shipTop = 21;
    const int flying = 3 * kCellHeight + reachOf("ai/skim.kai").end;
    EXPECT_GT(flying, kHudBottom);
    const int shot = flying + sheetHeight("swirl_flying.bmp") / 2;
    EXPECT_GE(shot + 10, shipTop + kShipSafeTop);
    EXPECT_LE(shot, shipTop + kShipHeight);
}

// The weave swings both ways and comes back to its row.
TEST(MovementScript, WeaveSwingsAndReturnsToItsRow) {
    const Reach reach = reachOf("ai/weave.kai");
    EXPECT_LE(reach.up, -2 * kCellHeight);
    EXPECT_GE(reach.down, 2 * kCellHeight);
    EXPECT_EQ(reach.end, 0);
}

} // namespace
