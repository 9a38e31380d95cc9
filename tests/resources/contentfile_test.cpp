/*
 * Feeds good and broken content files to the loaders and checks which are refused and with what
 * words: ContentFile directly first, then the bitmap and sound registries, then PlayState's list
 * of missing pictures. The files are built in a TempDir from short strings or the filebytes
 * builders. The registries are reached through static calls and outlive a test, so the test that
 * fills them also empties them.
 */
#include "resources/contentfile.h"
#include <algorithm>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "resources/bitmapmanager.h"
#include "resources/filebytes.h"
#include "resources/soundmanager.h"
#include "shell/gamemanager.h"
#include "shell/seams.h"
#include "states/playstate.h"
#include "support/tempdir.h"
#include "world/stagetable.h"

namespace {

std::string text(const filebytes::Bytes& b) {
    return std::string(b.begin(), b.end());
}

} // namespace

TEST(ContentFileTest, OnlyRegularFilesAreReadAndEachRefusalSaysWhy) {
    TempDir dir;
    const std::string regular = dir.write("a.bmp", "abc");
    // Read in text mode, Windows would turn the CR LF into LF and end the file at the Ctrl+Z.
    const std::string binary = dir.write("b.bmp", std::string("a\r\nb\x1a\0c", 7));
    std::filesystem::create_directories(dir.path / "folder.bmp");
    struct Case {
        std::string file;
        bool read;
        std::string fault;
        std::string bytes;
    };
    // The expected fault is compared whole, and is empty for a file that is read. Seven bytes must
    // come back from b.bmp, the zero byte included.
    std::vector<Case> cases{
        {regular, true, "", "abc"},
        {binary, true, "", std::string("a\r\nb\x1a\0c", 7)},
        {(dir.path / "folder.bmp").string(), false, "Is a directory", ""},
        {(dir.path / "none.bmp").string(), false, "No such file or directory", ""},
    };
#ifndef _WIN32
    const std::string pipe = (dir.path / "pipe.bmp").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe without a writer would block; it is refused without a read.
    cases.push_back({pipe, false, "not a regular file", ""});
#endif
    // bytes and fault start empty in each round, so nothing left by an earlier case can satisfy a
    // later one.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        std::string fault;
        EXPECT_EQ(ContentFile::readRegularFile(c.file.c_str(), bytes, fault), c.read) << c.file;
        EXPECT_EQ(fault, c.fault) << c.file;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.file;
    }
}

TEST(ContentFileTest, ACheckedPictureLoadsAtTheGameDepthAndASheetNarrowerThanItsFramesFails) {
    const filebytes::Bytes b = filebytes::bmp(3, 5);
    std::string fault;
    // The picture is 3 x 5 and the least size asked for is 3 x 1, so a width exactly at the limit
    // passes.
    BITMAP* loaded = ContentFile::pictureFromBytes(b.data(), b.size(), 3, 1, fault);
    ASSERT_NE(loaded, nullptr) << fault;
    EXPECT_EQ(loaded->w, 3);
    EXPECT_EQ(loaded->h, 5);
    EXPECT_EQ(bitmap_color_depth(loaded), int{GameManager::COLOR_DEPTH});
    // The test owns the returned bitmap and must free it.
    destroy_bitmap(loaded);

    // The same bytes fail once the least width is 4, one more than the picture has.
    EXPECT_EQ(ContentFile::pictureFromBytes(b.data(), b.size(), 4, 1, fault), nullptr);
    EXPECT_EQ(fault, "picture smaller than 4 x 1 pixels");
}

TEST(ContentFileTest, TheRegistriesStoreARefusedFileAsAFailedLoad) {
    TempDir dir;
    const std::string narrow = dir.write("narrow.bmp", text(filebytes::bmp(3, 8)));
    // The header claims 16777216 rows of 120 bytes, about 2 GB, while only 4096 bytes of pixels
    // follow it.
    const std::string tall = dir.write("tall.bmp", text(filebytes::bmp(40, 16777216, 24, 4096)));
    // A note above 127 would index past the player's note table.
    const std::string song = dir.write("bad.mid", text(filebytes::midi({0x00, 0x90, 0xC0, 0x40})));
    // One channel of 16 bits at a rate of 1 sample a second.
    const std::string sound = dir.write("rate.wav", text(filebytes::wav(1, 16, 1)));

    EXPECT_EQ(BitmapManager::addBitmap(BMP_SHIP, narrow.c_str(), 4), nullptr);
    // The lookup succeeds although the load gave null: the failure itself is stored under the id.
    EXPECT_TRUE(BitmapManager::lookupBitmap(BMP_SHIP));
    EXPECT_EQ(BitmapManager::addBitmap(BMP_BACKGROUND, tall.c_str()), nullptr);
    BitmapManager::removeAll();

    EXPECT_EQ(SoundManager::addSample(SFX_BEAM, sound.c_str()), nullptr);
    EXPECT_TRUE(SoundManager::lookupSample(SFX_BEAM));
    SoundManager::removeAllSample();

    // Drops messages shown earlier, so the one counted below can only come from addMIDI.
    Seams::clearMessages();
    EXPECT_EQ(SoundManager::addMIDI(MIDI_STAGE1, song.c_str()), nullptr);
    // Must stop the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(Seams::messagesShown().size(), 1u);
    EXPECT_EQ(Seams::messagesShown()[0], "Error reading MIDI file '" + song + "'\n");
    SoundManager::removeAllMIDI();
    Seams::clearMessages();
}

TEST(ContentFileTest, ABackgroundTileSmallerThanOneGridCellCountsAsMissing) {
    TempDir dir;
    // A 1 x 1 tile would be copied 307,200 times a tick.
    dir.write("graphics/bg.bmp", text(filebytes::bmp(1, 1)));
    // Declared after dir, so it is destroyed before it.
    ScopedWorkingDir cwd(dir.path);
    PlayState state;
    const std::vector<std::string> missing = state.missingPictures();
    // The folder holds a single picture, so the list may well name others; only the first stage's
    // backdrop is looked for.
    EXPECT_NE(std::find(missing.begin(), missing.end(), StageTable::STAGES[0].backdrop),
              missing.end());
}
