/*
 * Feeds small script files to the movement parser and compares the number pairs it returns. Each
 * parameterized case writes its text to a temporary folder, opens it as a PACKFILE and expects the
 * pairs in file order, with the file read to its end. The other tests pass a null file, which must
 * give no pairs and one message per call with the caller's reason, and read the game's real
 * script.
 */
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "levelfixture.h"
#include "shell/seams.h"
#include "world/movementgenerator.h"

namespace {

using Movement = MovementGenerator::Movement;

struct ScriptCase {
    const char* what;
    std::string text;
    Movement pairs;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its description
// instead of the struct's raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.what;
}

class MovementScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(MovementScript, ReadsTheGroupsInFileOrder) {
    const ScriptCase& c = GetParam();
    TempDir dir;
    PACKFILE* file = pack_fopen(dir.write("script.kai", c.text).c_str(), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(MovementGenerator::generateMovementFromFile(file, ""), c.pairs) << c.what;
    // Always read to the end, whatever the lines hold.
    EXPECT_TRUE(pack_feof(file)) << c.what;
    // The generator leaves the file open: the end-of-file check above still needs the handle.
    pack_fclose(file);
}

// The first group and the spaces fill 265 characters, so [2 2] starts past the 254 that are kept
// and is lost.
const std::string LONG_LINE = "[1 1]" + std::string(260, ' ') + "[2 2]\n[3 3]\n";

// Case names use the index because GoogleTest accepts only letters, digits and underscores there,
// and the descriptions hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Scripts, MovementScript,
    ::testing::Values(
        ScriptCase{"two groups on a line, left first", "[1 2] [3 4]\n", {{1, 2}, {3, 4}}},
        ScriptCase{"lines in order, text around groups ignored",
                   "first [5 -6] then\nno groups here\n[7 8]",
                   {{5, -6}, {7, 8}}},
        ScriptCase{"signs and white space inside", "[ -3\t+4 ][-0 10]", {{-3, 4}, {0, 10}}},
        ScriptCase{"unclosed bracket starts no group, the next line still counts",
                   "[1 2\n[3 4]\n",
                   {{3, 4}}},
        ScriptCase{"a group does not run across lines", "[1\n2]\n", {}},
        ScriptCase{"scan resumes after each bracket", "[[5 6]", {{5, 6}}},
        ScriptCase{"not two integers gives no pair", "[a b] [1] [2 x] [9 9]", {{9, 9}}},
        ScriptCase{"more than two numbers keep the first two", "[1 2 3]", {{1, 2}}},
        ScriptCase{
            "CR LF and lone CR line ends", "[1 1]\r\n[2 2]\r[3 3]", {{1, 1}, {2, 2}, {3, 3}}},
        ScriptCase{"empty script", "", {}},
        ScriptCase{"text past 254 characters is dropped, the next line is read",
                   LONG_LINE,
                   {{1, 1}, {3, 3}}}),
    [](const auto& testInfo) { return "case" + std::to_string(testInfo.index); });

TEST(MovementGenerator, MissingScriptIsReportedWithItsReasonOnEveryCallAndGivesNothing) {
    // Messages pile up across calls, so earlier ones must go before the exact list is compared.
    Seams::clearMessages();
    errno = EISDIR; // a stale value that must not stand in for the reason
    EXPECT_TRUE(
        MovementGenerator::generateMovementFromFile(nullptr, "No such file or directory").empty());
    EXPECT_TRUE(MovementGenerator::generateMovementFromFile(nullptr, "Is a directory").empty());
    EXPECT_EQ(Seams::messagesShown(),
              (std::vector<std::string>{"COULD NOT CREATE MOVEMENT!: No such file or directory",
                                        "COULD NOT CREATE MOVEMENT!: Is a directory"}));
    Seams::clearMessages();
}

TEST(MovementGenerator, ReadsTheGameScript) {
    // The real script the S swirls ask for: it opens and holds at least one pair.
    PACKFILE* file = pack_fopen(EnemyFactory::MOVEMENT_SCRIPT, "r");
    ASSERT_NE(file, nullptr) << "run from the game folder";
    EXPECT_FALSE(MovementGenerator::generateMovementFromFile(file, "").empty());
    pack_fclose(file);
}

} // namespace
