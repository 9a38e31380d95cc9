/*
 * Tests how SoundManager loads, registers, finds and removes samples and songs under their keys.
 * Its tables and the Seams message list are shared by the whole program, so the fixture empties
 * them around each test. Tests write small valid files into a temporary directory, load them
 * through SoundManager, then compare the returned pointer with the registered one and count the
 * messages shown. Two rules shape them: getting an absent key creates an entry, so lookups meant
 * to prove something come before gets, and an object refused for a taken key is left to the test
 * to destroy.
 */
#include <allegro.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "resources/soundmanager.h"
#include "shell/seams.h"
#include "support/tempdir.h"

namespace {

class SoundManagerTest : public ::testing::Test {
  protected:
    // Clears before the test as well as after it, because code run earlier in the same process may
    // have filled the tables.
    void SetUp() override {
        SoundManager::removeAllSample();
        SoundManager::removeAllMIDI();
        Seams::clearMessages();
    }
    void TearDown() override {
        SoundManager::removeAllSample();
        SoundManager::removeAllMIDI();
        Seams::clearMessages();
    }

    // Returns a temporary, so its c_str() may be passed straight into a call but must not be kept
    // beyond that statement.
    std::string path(const char* name) { return (dir.path / name).string(); }

    // An 8-bit mono PCM wave file of `length` silent samples, written byte by byte.
    std::string writeWav(const char* name, int length) {
        // Lowest byte first, whatever the byte order of the machine: 300 is 0x12C and becomes 2C
        // 01 00 00.
        auto le32 = [](std::string& out, unsigned value) {
            for (int i = 0; i < 4; ++i) {
                out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
            }
        };
        auto le16 = [](std::string& out, unsigned value) {
            out.push_back(static_cast<char>(value & 0xFF));
            out.push_back(static_cast<char>((value >> 8) & 0xFF));
        };
        std::string bytes = "RIFF";
        // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
        // header make 36. For 300 samples it holds 336, and the file has 344 bytes.
        le32(bytes, 36 + length);
        bytes += "WAVEfmt ";
        le32(bytes, 16);
        le16(bytes, 1); // PCM
        le16(bytes, 1); // mono
        le32(bytes, 11025);
        le32(bytes, 11025); // bytes per second
        le16(bytes, 1);     // block size
        le16(bytes, 8);     // bits
        bytes += "data";
        le32(bytes, length);
        // 8-bit wave samples are unsigned, so silence is the midpoint 0x80, not 0.
        bytes.append(length, static_cast<char>(0x80));
        std::string file = path(name);
        FILE* out = fopen(file.c_str(), "wb");
        // An ASSERT can't stand here: it returns without a value, and this function returns a
        // string.
        EXPECT_NE(out, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), out);
        fclose(out);
        return file;
    }

    // The smallest song: a header and one track holding only its end marker.
    std::string writeMidi(const char* name) {
        // Format 0, one track, 96 ticks to the quarter note. The track's length of 4 covers a zero
        // delta time and the three bytes of End of Track. An array of single characters has no
        // terminator, so sizeof gives exactly the 26 bytes of the file.
        static const unsigned char song[] = {'M', 'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    0,
                                             96,  'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
        std::string file = path(name);
        FILE* out = fopen(file.c_str(), "wb");
        EXPECT_NE(out, nullptr);
        fwrite(song, 1, sizeof song, out);
        fclose(out);
        return file;
    }

    // Googletest builds a new fixture object for each test, so each test gets its own TempDir.
    TempDir dir;
};

// Lookup must not add entries the way a get does; here it is asked about keys in emptied tables.
TEST_F(SoundManagerTest, EmptyTablesKnowNoKey) {
    for (int key = 0; key <= 3; ++key) {
        EXPECT_FALSE(SoundManager::lookupSample(static_cast<SoundKeys>(key))) << key;
    }
    for (int key = 0; key <= 2; ++key) {
        EXPECT_FALSE(SoundManager::lookupMIDI(static_cast<MIDIKeys>(key))) << key;
    }
}

TEST_F(SoundManagerTest, SampleFileFormLoadsAndRegisters) {
    std::string file = writeWav("vulcan.wav", 300);

    SAMPLE* loaded = SoundManager::addSample(SFX_VULCAN, file.c_str());

    ASSERT_NE(loaded, nullptr);
    // The length counts samples, which equals the data bytes here because a mono 8-bit sample
    // takes one byte.
    EXPECT_EQ(loaded->len, 300UL);
    EXPECT_EQ(SoundManager::getSample(SFX_VULCAN), loaded);
}

// The two forms answer a taken key differently: given a sample, addSample returns the one already
// registered; given a file, it returns the newly loaded one, which is in no table.
TEST_F(SoundManagerTest, SampleUnderATakenKeyIsRefused) {
    SAMPLE* first = create_sample(8, 0, 11025, 10);
    SAMPLE* second = create_sample(8, 0, 11025, 10);
    EXPECT_EQ(SoundManager::addSample(SFX_BEAM, first), first);
    EXPECT_EQ(SoundManager::addSample(SFX_BEAM, second), first);

    SAMPLE* loaded = SoundManager::addSample(SFX_BEAM, writeWav("beam.wav", 20).c_str());

    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, first);
    EXPECT_EQ(SoundManager::getSample(SFX_BEAM), first);
    // These two were never registered, so the test frees them. The first is still in the table,
    // and destroying it here would leave TearDown a dangling pointer.
    destroy_sample(second);
    destroy_sample(loaded);
}

TEST_F(SoundManagerTest, MissingSampleFileLeavesANullEntryWithoutAMessage) {
    EXPECT_EQ(SoundManager::addSample(SFX_POWER_UP, path("absent.wav").c_str()), nullptr);

    // Asked before getSample, which would create the entry itself and make this check pass
    // regardless.
    EXPECT_TRUE(SoundManager::lookupSample(SFX_POWER_UP));
    EXPECT_EQ(SoundManager::getSample(SFX_POWER_UP), nullptr);
    EXPECT_TRUE(Seams::messagesShown().empty());
}

TEST_F(SoundManagerTest, GettingAnAbsentKeyCreatesANullEntry) {
    EXPECT_EQ(SoundManager::getSample(SFX_METEOR_DESTROYED), nullptr);
    EXPECT_TRUE(SoundManager::lookupSample(SFX_METEOR_DESTROYED));

    // The same holds for songs: the get stores null under the key, and the lookup then finds it.
    EXPECT_EQ(SoundManager::getMIDI(static_cast<MIDIKeys>(1)), nullptr);
    EXPECT_TRUE(SoundManager::lookupMIDI(static_cast<MIDIKeys>(1)));
}

TEST_F(SoundManagerTest, MidiFileFormLoadsWithoutAMessage) {
    MIDI* loaded = SoundManager::addMIDI(MIDI_STAGE1, writeMidi("stage1.mid").c_str());

    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SoundManager::getMIDI(MIDI_STAGE1), loaded);
    EXPECT_TRUE(Seams::messagesShown().empty());
}

TEST_F(SoundManagerTest, MissingMidiFileIsReportedOnceThenStoredAsNull) {
    std::string file = path("boss1.mid");

    EXPECT_EQ(SoundManager::addMIDI(MIDI_BOSS1, file.c_str()), nullptr);

    // Must stop the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(Seams::messagesShown().size(), 1U);
    EXPECT_EQ(Seams::messagesShown()[0], "Error reading MIDI file '" + file + "'\n");
    EXPECT_TRUE(SoundManager::lookupMIDI(MIDI_BOSS1));
    EXPECT_EQ(SoundManager::getMIDI(MIDI_BOSS1), nullptr);
}

// Runs one key and one file name through three states of the file: absent, valid, and present but
// unreadable as a song. Just the last may show a message, yet both failures store null.
TEST_F(SoundManagerTest, AnOptionalSongIsQuietOnlyWhenItsFileIsAbsent) {
    struct Case {
        const char* what;
        const char* contents; // null: no file
        bool loads;
        bool reported;
    };
    const Case cases[] = {
        {"absent", nullptr, false, false},
        {"a song", "", true, false},
        {"there but not a song", "not a MIDI file", false, true},
    };
    for (const Case& c : cases) {
        // The rows reuse one key, so a leftover entry would make it taken, and a leftover message
        // would be counted again.
        SoundManager::removeAllMIDI();
        Seams::clearMessages();
        std::string file = path("victory.mid");
        // Makes the file absent whatever the row before left behind. The result is ignored, as
        // there may be nothing to delete.
        std::remove(file.c_str());
        // Contents whose first character is zero select the valid song; other text is written as
        // it stands.
        if (c.contents && *c.contents == 0) {
            file = writeMidi("victory.mid");
        } else if (c.contents) {
            FILE* out = fopen(file.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            fputs(c.contents, out);
            fclose(out);
        }
        MIDI* loaded = SoundManager::addOptionalMIDI(MIDI_VICTORY, file.c_str());
        EXPECT_EQ(loaded != nullptr, c.loads) << c.what;
        EXPECT_EQ(SoundManager::getMIDI(MIDI_VICTORY), loaded) << c.what;
        EXPECT_TRUE(SoundManager::lookupMIDI(MIDI_VICTORY)) << c.what;
        EXPECT_EQ(Seams::messagesShown().size(), c.reported ? 1U : 0U) << c.what;
    }
}

TEST_F(SoundManagerTest, MidiFileFormUnderATakenKeyStillReportsAndRegistersNothing) {
    MIDI* first = SoundManager::addMIDI(MIDI_STAGE1, writeMidi("a.mid").c_str());
    MIDI* second = SoundManager::addMIDI(MIDI_STAGE1, writeMidi("b.mid").c_str());
    // The file is loaded although the key is taken, and the new song comes back unregistered, so
    // the test destroys it below.
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(SoundManager::getMIDI(MIDI_STAGE1), first);
    destroy_midi(second);

    EXPECT_EQ(SoundManager::addMIDI(MIDI_STAGE1, path("absent.mid").c_str()), nullptr);
    // The two successful loads added no message; the one counted here comes from the absent file,
    // whose null doesn't replace the registered song.
    EXPECT_EQ(Seams::messagesShown().size(), 1U);
    EXPECT_EQ(SoundManager::getMIDI(MIDI_STAGE1), first);
}

TEST_F(SoundManagerTest, RemovalsDestroyAndForget) {
    // The table takes over these samples; the test keeps no pointer and leaves their removal to
    // SoundManager.
    SoundManager::addSample(SFX_VULCAN, create_sample(8, 0, 11025, 10));
    SoundManager::addSample(SFX_BEAM, create_sample(8, 0, 11025, 10));
    // Gives removeAllSample a null entry to pass over further down.
    SoundManager::getSample(SFX_POWER_UP); // a null entry
    MIDI* stage = SoundManager::addMIDI(MIDI_STAGE1, writeMidi("stage1.mid").c_str());
    SoundManager::addMIDI(MIDI_BOSS1, writeMidi("boss1.mid").c_str());

    SoundManager::removeSample(SFX_VULCAN);
    SoundManager::removeSample(SFX_METEOR_DESTROYED); // absent: nothing happens
    SoundManager::removeMIDI(MIDI_BOSS1);
    SoundManager::removeMIDI(static_cast<MIDIKeys>(1));

    EXPECT_FALSE(SoundManager::lookupSample(SFX_VULCAN));
    EXPECT_TRUE(SoundManager::lookupSample(SFX_BEAM));
    // The null entry is still known: removing other keys leaves it alone.
    EXPECT_TRUE(SoundManager::lookupSample(SFX_POWER_UP));
    EXPECT_FALSE(SoundManager::lookupMIDI(MIDI_BOSS1));
    // Compares the pointer, not just the key, to show that removing one song left the other in
    // place.
    EXPECT_EQ(SoundManager::getMIDI(MIDI_STAGE1), stage);

    SoundManager::removeAllSample();
    SoundManager::removeAllMIDI();
    for (int key = 0; key <= 3; ++key) {
        EXPECT_FALSE(SoundManager::lookupSample(static_cast<SoundKeys>(key))) << key;
    }
    for (int key = 0; key <= 2; ++key) {
        EXPECT_FALSE(SoundManager::lookupMIDI(static_cast<MIDIKeys>(key))) << key;
    }
}

} // namespace
