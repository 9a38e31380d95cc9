// The songs and what plays them: the shipped allegro.cfg sends music to the library's
// software synthesiser, which needs every instrument and drum a song uses in its patch set.
#include <algorithm>
#include <allegro.h>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_files.h"

namespace {

using content::Midi;

constexpr int kDrumChannel = 9;

struct SongCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

void PrintTo(const SongCase& c, std::ostream* os) {
    *os << c.file;
}

// A stage's song must outlast the boss's arrival after about 54 s; a boss song plays for at
// least five minutes of fight (songs are never looped); the victory fanfare is short; the
// title song plays for two minutes or more before the menu falls silent.
const SongCase kSongs[] = {
    {"music/stage1.mid", 60.0, 90.0}, {"music/boss1.mid", 300.0, 330.0},
    {"music/victory.mid", 3.0, 6.0},  {"music/title.mid", 120.0, 180.0},
    {"music/stage2.mid", 60.0, 90.0}, {"music/boss2.mid", 300.0, 330.0},
    {"music/stage3.mid", 60.0, 90.0}, {"music/boss3.mid", 300.0, 330.0},
};
// The level songs and the title song play with the whole band.
const SongCase kBandSongs[] = {kSongs[0], kSongs[1], kSongs[3], kSongs[4],
                               kSongs[5], kSongs[6], kSongs[7]};
// The songs of the three stages and their bosses.
const SongCase kLevelSongs[] = {kSongs[0], kSongs[1], kSongs[4], kSongs[5], kSongs[6], kSongs[7]};
const SongCase kBossSongs[] = {kSongs[1], kSongs[5], kSongs[7]};

class Song : public ::testing::TestWithParam<SongCase> {
  protected:
    Midi song = content::parseMidi(content::readFile(GetParam().file));
};

TEST_P(Song, ParsesAndLastsAsLongAsAsked) {
    ASSERT_EQ(song.error, "");
    EXPECT_LE(song.format, 1);
    EXPECT_GE(song.seconds, GetParam().minSeconds);
    EXPECT_LE(song.seconds, GetParam().maxSeconds) << "much longer than it needs to be";
    EXPECT_EQ(song.hangingNotes, 0);
}

TEST_P(Song, LoadsIntoTheLibrary) {
    MIDI* midi = load_midi(GetParam().file);
    ASSERT_NE(midi, nullptr);
    destroy_midi(midi);
}

INSTANTIATE_TEST_SUITE_P(GameSongs, Song, ::testing::ValuesIn(kSongs));

class BandSong : public Song {};

// Melody, bass and drums: a busy drum channel, a busy channel playing high on average and
// one playing low.
TEST_P(BandSong, HasMelodyBassAndDrums) {
    ASSERT_EQ(song.error, "");
    EXPECT_GE(song.keys[kDrumChannel].size(), 3u) << "drums need at least kick, snare and hats";
    EXPECT_GE(song.notesOn[kDrumChannel], 200);
    bool melody = false;
    bool bass = false;
    for (const auto& [channel, notes] : song.notesOn) {
        if (channel == kDrumChannel || notes < 100) {
            continue;
        }
        const double meanKey = static_cast<double>(song.keySum[channel]) / notes;
        melody = melody || meanKey >= 67.0; // around G4 and above
        bass = bass || meanKey < 52.0;      // around E3 and below
    }
    EXPECT_TRUE(melody);
    EXPECT_TRUE(bass);
}

INSTANTIATE_TEST_SUITE_P(GameSongs, BandSong, ::testing::ValuesIn(kBandSongs));

class BossSong : public Song {};

// Five minutes of boss music made of sections, not a stretch played again and again: many
// different bars (their pitched notes by position in the bar), and no stretch longer than
// 20 bars (half a minute or so) heard twice.
TEST_P(BossSong, IsMadeOfVariedSectionsNotALoop) {
    ASSERT_EQ(song.error, "");
    const uint64_t barTicks = 4ull * song.division;
    std::map<uint64_t, std::multiset<std::pair<uint64_t, int>>> notesOfBar;
    for (const Midi::Note& n : song.notes) {
        if (n.channel != kDrumChannel) {
            notesOfBar[n.tick / barTicks].insert({n.tick % barTicks, n.channel * 128 + n.key});
        }
    }
    ASSERT_FALSE(notesOfBar.empty());
    const size_t bars = notesOfBar.rbegin()->first + 1;
    std::vector<std::multiset<std::pair<uint64_t, int>>> bar(bars);
    std::set<std::multiset<std::pair<uint64_t, int>>> distinct;
    for (auto& [index, notes] : notesOfBar) {
        bar[index] = notes;
        distinct.insert(notes);
    }
    size_t longestRepeat = 0;
    for (size_t later = 1; later < bars; ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            size_t run = 0;
            while (later + run < bars && bar[earlier + run] == bar[later + run]) {
                ++run;
            }
            longestRepeat = std::max(longestRepeat, run);
        }
    }
    EXPECT_GE(distinct.size(), bars / 3) << distinct.size() << " different bars of " << bars;
    EXPECT_LE(longestRepeat, 20u) << "a stretch of " << longestRepeat << " bars plays twice";
}

INSTANTIATE_TEST_SUITE_P(GameSongs, BossSong, ::testing::ValuesIn(kBossSongs));

// Each stage and each boss sounds like itself: no two of their songs share a tempo or the
// whole set of instruments.
TEST(LevelSongs, EachHasItsOwnTempoAndBand) {
    std::map<uint32_t, std::string> tempos;
    std::map<std::set<int>, std::string> bands;
    for (const SongCase& c : kLevelSongs) {
        const Midi song = content::parseMidi(content::readFile(c.file));
        ASSERT_EQ(song.error, "") << c.file;
        EXPECT_NE(song.firstTempo, 0u) << c.file;
        std::set<int> band;
        for (const auto& [channel, programs] : song.programs) {
            if (channel != kDrumChannel) {
                band.insert(programs.begin(), programs.end());
            }
        }
        const auto [tempo, newTempo] = tempos.emplace(song.firstTempo, c.file);
        EXPECT_TRUE(newTempo) << c.file << " has the tempo of " << tempo->second;
        const auto [same, newBand] = bands.emplace(band, c.file);
        EXPECT_TRUE(newBand) << c.file << " has the instruments of " << same->second;
    }
}

// What the shipped patch set holds: programs (0-based) and drum keys from its index, and the
// names of the patches packed into it.
struct PatchSet {
    bool loaded = false;
    std::set<int> programs;
    std::set<int> drums;
    std::set<std::string> indexed;
    std::set<std::string> packed;
};

PatchSet readPatchSet(const std::string& path) {
    PatchSet out;
    DATAFILE* dat = load_datafile(path.c_str());
    if (!dat) {
        return out;
    }
    out.loaded = true;
    for (DATAFILE* d = dat; d->type != DAT_END; ++d) {
        const std::string name = get_datafile_property(d, DAT_ID('N', 'A', 'M', 'E'));
        if (name == "default_cfg") {
            // Instruments by 1-based program; drums by key inside the multipatch block.
            std::istringstream index(std::string(static_cast<const char*>(d->dat), d->size));
            std::string line;
            bool inDrums = false;
            while (std::getline(index, line)) {
                std::istringstream words(line);
                std::string first, second;
                words >> first >> second;
                if (second == "begin_multipatch") {
                    inDrums = true;
                } else if (first == "end_multipatch") {
                    inDrums = false;
                } else if (!first.empty() && std::isdigit(static_cast<unsigned char>(first[0]))) {
                    (inDrums ? out.drums : out.programs)
                        .insert(std::stoi(first) - (inDrums ? 0 : 1));
                    out.indexed.insert(second);
                }
            }
        } else {
            out.packed.insert(name);
        }
    }
    unload_datafile(dat);
    return out;
}

std::string iniValue(const char* section, const char* name) {
    push_config_state();
    set_config_file("allegro.cfg");
    const std::string value = get_config_string(section, name, "");
    pop_config_state();
    return value;
}

TEST(SoundSetup, ShippedConfigSendsMusicToTheSynthesiserWithAPatchSet) {
    EXPECT_EQ(iniValue("sound", "midi_card"), "DIGI");
    const std::string patches = iniValue("sound", "patches");
    ASSERT_FALSE(patches.empty());
    EXPECT_TRUE(readPatchSet(patches).loaded) << patches << " is not a datafile";
}

// Every instrument and drum the songs play is in the patch set, packed, not just indexed:
// a missing one plays as silence.
TEST(SoundSetup, PatchSetCoversEverySong) {
    const PatchSet set = readPatchSet(iniValue("sound", "patches"));
    ASSERT_TRUE(set.loaded);
    for (const std::string& name : set.indexed) {
        EXPECT_TRUE(set.packed.count(name)) << name << " is indexed but not packed";
    }
    for (const SongCase& c : kSongs) {
        const Midi song = content::parseMidi(content::readFile(c.file));
        ASSERT_EQ(song.error, "") << c.file;
        for (const auto& [channel, programs] : song.programs) {
            if (channel == kDrumChannel) {
                continue;
            }
            for (int program : programs) {
                EXPECT_TRUE(set.programs.count(program)) << c.file << " program " << program;
            }
        }
        for (const auto& [channel, keys] : song.keys) {
            if (channel != kDrumChannel) {
                EXPECT_TRUE(song.programs.count(channel))
                    << c.file << " channel " << channel << " plays without choosing a program";
                continue;
            }
            for (int key : keys) {
                EXPECT_TRUE(set.drums.count(key)) << c.file << " drum " << key;
            }
        }
    }
}

} // namespace
