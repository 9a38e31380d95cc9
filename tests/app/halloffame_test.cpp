// The hall of fame's rules and its text file.
#include "app/halloffame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "states/playoverlay.h"

namespace {

using HallOfFame::Entry;
using HallOfFame::Table;
using PlayEvents::Ending;

// Time played and date are fixed, so the entries of a test differ just in what it passes. Stage,
// recording and verdict stay at the defaults of Entry.
Entry game(int32_t score, const std::string& pilot, Ending ending = Ending::DESTROYED) {
    Entry entry;
    entry.score = score;
    entry.pilot = pilot;
    entry.ending = ending;
    entry.ticks = 100;
    entry.when = "2027-01-02 20:31";
    return entry;
}

// Names in table order, so one comparison of vectors checks both who is in the table and in which
// order.
std::vector<std::string> pilots(const Table& table) {
    std::vector<std::string> names;
    for (const Entry& entry : table) {
        names.push_back(entry.pilot);
    }
    return names;
}

// Places count from 1, and 0 means the game does not enter. A tie goes below the games already
// there: 30 against {30, 20} gives place 2, and 10 against a full table ending in 10 gives 0.
TEST(HallOfFameTest, PlacesGamesBestFirstWithTiesBelowTheEarlierGame) {
    struct Case {
        const char* what;
        std::vector<int32_t> before;
        int32_t score;
        int place;
        std::vector<std::string> after;
    };
    // The table before holds pilots "0", "1" ... in order; the new game is "new".
    const Case cases[] = {
        {"first game", {}, 50, 1, {"new"}},
        {"best of all", {30, 20}, 50, 1, {"new", "0", "1"}},
        {"between", {30, 10}, 20, 2, {"0", "new", "1"}},
        {"tie goes below", {30, 20}, 30, 2, {"0", "new", "1"}},
        {"tie with all", {30, 30}, 30, 3, {"0", "1", "new"}},
        {"last", {30, 20}, 5, 3, {"0", "1", "new"}},
        {"no score never enters", {30}, 0, 0, {"0"}},
        {"negative score", {}, -10, 0, {}},
        {"tenth place",
         {90, 80, 70, 60, 50, 40, 30, 20, 10},
         5,
         10,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "new"}},
        {"full table, better than the last: the last drops",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         15,
         10,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "new"}},
        {"full table, equal to the last: out",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         10,
         0,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"full table, new best",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         500,
         1,
         {"new", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const Case& c : cases) {
        Table table;
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            table.push_back(game(c.before[i], std::to_string(i)));
        }
        // Asked before the insert changes the table: the place foretold and the place then given
        // have to agree.
        EXPECT_EQ(HallOfFame::placeOf(table, c.score), c.place) << c.what;
        Table dropped;
        EXPECT_EQ(HallOfFame::insert(table, game(c.score, "new"), &dropped), c.place) << c.what;
        EXPECT_EQ(pilots(table), c.after) << c.what;
        // Just one kind of insert pushes an entry out: a full table that takes the new game. With
        // 100 down to 10 in the table, a 15 takes place 10 and pilot "9" with his 10 points lands
        // in dropped. The same table refusing a 10 drops nothing.
        const bool full = c.before.size() == HallOfFame::SIZE && c.place > 0;
        EXPECT_EQ(dropped.size(), full ? 1u : 0u) << c.what;
    }
}

// The ending follows English ordinals, not the last digit alone: 11, 12 and 13 take "th" while 21
// and 22 take "st" and "nd". Zero and negative places give no text.
TEST(HallOfFameTest, SaysThePlaceInWords) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},           {1, "New best!"},  {2, "2nd best"},   {3, "3rd best"},
        {4, "4th best"},   {10, "10th best"}, {11, "11th best"}, {12, "12th best"},
        {13, "13th best"}, {21, "21st best"}, {22, "22nd best"}, {-1, ""},
    };
    for (const auto& [place, text] : cases) {
        EXPECT_EQ(PlayOverlay::placeText(place), text) << place;
    }
}

// Bytes outside printable ASCII are dropped, not replaced, so both bytes of the accented letter
// vanish and "mile" is left. The name is then held to 12 characters without spaces at its ends:
// "eleven char " has 12 with its last space and keeps 11. When nothing is left, the name is
// "pilot".
TEST(HallOfFameTest, KeepsPilotNamesPrintableAndShort) {
    const std::pair<std::string, std::string> cases[] = {
        {"anna", "anna"},
        {"Ann O'Nym", "Ann O'Nym"},
        {"a-very-long-login-name", "a-very-long-"},
        {"  spaced  ", "spaced"},
        {"\xc3\xa9mile", "mile"},
        {"tab\there", "tabhere"},
        {"", "pilot"},
        {"\x01\x02", "pilot"},
        {"   ", "pilot"},
        {"twelve chars plus", "twelve chars"},
        {"eleven char ", "eleven char"},
    };
    for (const auto& [raw, kept] : cases) {
        EXPECT_EQ(HallOfFame::pilotName(raw), kept) << raw;
        // Cleaning and checking must agree, or a name made here could be refused by the check.
        EXPECT_TRUE(HallOfFame::validPilotName(HallOfFame::pilotName(raw))) << raw;
    }
    // The check refuses what the cleaning would mend: an empty name, a space at either end, 13
    // characters, bytes beyond ASCII and a tab.
    for (const char* bad : {"", " a", "a ", "thirteen char", "caf\xc3\xa9", "a\tb"}) {
        EXPECT_FALSE(HallOfFame::validPilotName(bad)) << bad;
    }
}

TEST(HallOfFameTest, WritesWhatItReadsForEveryEndingAndVerdict) {
    Table table;
    const Ending endings[] = {Ending::CLEARED, Ending::DESTROYED, Ending::LEFT, Ending::CLOSED};
    int32_t score = 4000;
    for (const Ending ending : endings) {
        // The pilot's name has a space in it on purpose: it is the last field of the line, so it
        // can run to the line's end.
        Entry entry = game(score, "p " + std::to_string(score), ending);
        entry.stage = 3;
        entry.ticks = 9123;
        entry.recording = "game-20270102-203100-" + std::to_string(score) + ".kvr";
        // Scores fall from 4000 to 1000, because the parser takes entries best first.
        score -= 1000;
        table.push_back(entry);
    }
    table[0].verdict = HallOfFame::Verdict::OK;
    table[0].checkedVersion = "0.1.0";
    table[0].checkedData = 0x8ddb25e669989298ULL;
    table[1].verdict = HallOfFame::Verdict::FAILS;
    table[1].checkedVersion = "0.2.0~rc1";
    table[1].checkedData = 1;
    // An entry without a recording must survive the round trip with its name still empty.
    table[3].recording.clear();
    const std::string text = HallOfFame::format(table);
    // The inner find stops at the header's newline, the outer one at the end of the first entry,
    // so the text compared is exactly the first two lines.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
              "korvash-hall-of-fame 1\n"
              "entry 4000 cleared 3 9123 2027-01-02 20:31 ok 0.1.0 8ddb25e669989298 "
              "game-20270102-203100-4000.kvr p 4000\n");
    Table read;
    ASSERT_EQ(HallOfFame::parse(text, read), "");
    EXPECT_EQ(read, table);
    // The table still holds the four entries read above, so an empty result shows that parse
    // replaces what it is given.
    ASSERT_EQ(HallOfFame::parse(HallOfFame::format({}), read), "");
    EXPECT_TRUE(read.empty());
}

TEST(HallOfFameTest, RefusesDamagedForeignAndLaterFiles) {
    const std::string head = "korvash-hall-of-fame 1\n";
    const std::string good = "entry 50 left 1 10 2027-01-02 20:31 unchecked - - game-1.kvr anna\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "truncated"},
        {head + good, "line 2: the file ends without \"end\""},
        {head + good.substr(0, 20), "truncated"},
        {"korvash-replay 1\nend\n", "line 1: not a Korvash hall of fame"},
        {"\x89PNG\r\n\x1a\n", "not printable"},
        {"korvash-hall-of-fame 2\nend\n", "line 1: format \"2\"; this game reads format 1"},
        {head + "entry 50 left 1 10 2027-01-02 20:31 unchecked - - game-1.kvr\nend\n",
         "line 2: expected \"entry\" and eleven fields"},
        {head + "entry 50 left 1 10 2027-01-02 20:31 unchecked - - game-1.kvr  \nend\n",
         "line 2: the pilot's name"},
        {head + "entry 0 left 1 10 2027-01-02 20:31 unchecked - - - anna\nend\n",
         "line 2: the score"},
        {head + "entry 50 won 1 10 2027-01-02 20:31 unchecked - - - anna\nend\n",
         "line 2: unknown ending \"won\""},
        {head + "entry 50 left 1 10 yesterday 20:31 unchecked - - - anna\nend\n",
         "line 2: the date"},
        {head + "entry 50 left 1 10 2027-01-02 20:31 maybe - - - anna\nend\n",
         "line 2: the verdict"},
        {head + "entry 50 left 1 10 2027-01-02 20:31 ok 0.1.0 XYZ - anna\nend\n",
         "line 2: the data hash"},
        {head + "entry 50 left 1 10 2027-01-02 20:31 unchecked - - ../../etc/x anna\nend\n",
         "line 2: the recording's name"},
        {head + "entry 10 left 1 10 2027-01-02 20:31 unchecked - - - a\n" + good + "end\n",
         "line 3: the entries are not best first"},
        {head + good + "end\nmore\n", "line 4: text after \"end\""},
        {head + std::string(11 * 10, 'x'), "truncated"},
    };
    for (const Case& c : cases) {
        // The table starts with an entry, so finding it empty afterwards proves that a refused
        // text clears it.
        HallOfFame::Table table = {game(1, "kept?")};
        const std::string error = HallOfFame::parse(c.text, table);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\ngave: " << error;
        EXPECT_TRUE(table.empty()) << c.text;
    }
    std::string eleven = head;
    for (int i = 0; i < 11; ++i) {
        eleven += good;
    }
    HallOfFame::Table table;
    EXPECT_NE(HallOfFame::parse(eleven + "end\n", table).find("line 12: more than 10 entries"),
              std::string::npos);
}

} // namespace
