/*
 * Feeds SoundSettings::check with settings from a map in place of a real configuration file and
 * looks at the corrections it returns. One test expects no correction for usable or absent values;
 * the other gives a single bad value at a time and expects exactly one.
 */
#include "app/soundsettings.h"

#include <gtest/gtest.h>
#include <map>

namespace {

std::vector<SoundSettings::Correction> checkOf(const std::map<std::string, std::string>& file) {
    // The lookup returns null for an absent key, which is how check tells it from a value. The
    // text it returns belongs to the map, which outlives the call.
    return SoundSettings::check([&](const char* key) -> const char* {
        auto entry = file.find(key);
        return entry == file.end() ? nullptr : entry->second.c_str();
    });
}

} // namespace

TEST(SoundSettingsTest, ValuesTheMixerHandlesAndAbsentKeysAreLeftAlone) {
    EXPECT_TRUE(checkOf({}).empty());
    EXPECT_TRUE(checkOf({{"sound_freq", "44100"},
                         {"sound_bits", "16"},
                         {"sound_stereo", "1"},
                         {"quality", "2"},
                         {"digi_voices", "16"},
                         {"midi_voices", "32"}})
                    .empty());
}

TEST(SoundSettingsTest, EachValueOutsideTheMixersRangeBecomesTheNearestItHandles) {
    struct Case {
        const char* key;
        const char* given;
        int used;
    };
    // The bit depths show the rounding: 9 goes to 8, while 12, equally far from 8 and 16, goes up
    // to 16.
    for (const Case& c : std::vector<Case>{
             {"sound_freq", "1", 8000},
             {"sound_freq", "1000000", 48000},
             {"sound_freq", "-44100", 8000},
             {"sound_freq", "fast", 8000}, // read as 0, as the library reads it
             {"sound_bits", "12", 16},
             {"sound_bits", "9", 8},
             {"sound_bits", "32", 16},
             {"sound_stereo", "2", 1},
             {"quality", "-1", 0},
             {"digi_voices", "0", 1},
             {"midi_voices", "1000", 64},
         }) {
        const auto corrections = checkOf({{c.key, c.given}});
        // Stops the test before the indexing below if there is no correction; the keys that are
        // not given must not add any.
        ASSERT_EQ(corrections.size(), 1u) << c.key << " = " << c.given;
        EXPECT_EQ(corrections[0].key, c.key);
        EXPECT_EQ(corrections[0].given, c.given);
        EXPECT_EQ(corrections[0].used, c.used) << c.key << " = " << c.given;
    }
}
