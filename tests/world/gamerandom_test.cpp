#include <cstdlib>
#include <gtest/gtest.h>

#include "world/gamerandom.h"

namespace {

// The start of the never-seeded sequence, as glibc draws it: these are what every golden game
// was recorded with, and they must come out the same where the C library draws others (the
// Windows runtime's rand() starts 41, 18467, 6334).
TEST(GameRandom, StartsWithTheSequenceTheGoldenGamesWereRecordedWith) {
    GameRandom::restart(0);
    const int first[] = {1804289383, 846930886, 1681692777, 1714636915, 1957747793,
                         424238335,  719885386, 1649760492, 596516649,  1189641421};
    for (int expected : first) {
        EXPECT_EQ(GameRandom::next(), expected);
    }
    EXPECT_EQ(GameRandom::drawn(), 10u);
}

TEST(GameRandom, RestartStandsWhereThatManyNumbersWereDrawn) {
    GameRandom::restart(0);
    for (int i = 0; i < 5000; ++i) {
        GameRandom::next();
    }
    const int after5000 = GameRandom::next();
    GameRandom::restart(5000);
    EXPECT_EQ(GameRandom::drawn(), 5000u);
    EXPECT_EQ(GameRandom::next(), after5000);
}

#ifdef __GLIBC__
// The whole point of the generator: on Linux it draws what the C library's rand() draws, from
// the unseeded start and from any seed (the seed's top bit makes glibc's seeding arithmetic
// wrap, 0 counts as 1).
TEST(GameRandom, DrawsWhatGlibcRandDraws) {
    const unsigned seeds[] = {1, 0, 2, 7, 12345, 2147483647u, 2147483648u, 4294967295u};
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        GameRandom::reseed(seed);
        const int count = seed == 1 ? 1000000 : 10000;
        for (int i = 0; i < count; ++i) {
            const int expected = std::rand();
            ASSERT_EQ(GameRandom::next(), expected) << "number " << i;
        }
    }
}
#endif

} // namespace
