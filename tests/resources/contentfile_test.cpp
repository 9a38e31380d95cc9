#include "resources/contentfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "resources/bitmapmanager.h"
#include "resources/filebytes.h"
#include "resources/soundmanager.h"
#include "shell/gamemanager.h"
#include "shell/seams.h"
#include "states/playstate.h"
#include "support/tempdir.h"

namespace {

std::string text(const filebytes::Bytes& b) {
    return std::string(b.begin(), b.end());
}

} // namespace

TEST(ContentFileTest, OnlyRegularFilesAreReadAndEachRefusalSaysWhy) {
    TempDir dir;
    const std::string regular = dir.write("a.bmp", "abc");
    std::filesystem::create_directories(dir.path / "folder.bmp");
    const std::string pipe = (dir.path / "pipe.bmp").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string file;
        bool read;
        std::string fault;
    };
    for (const Case& c : std::vector<Case>{
             {regular, true, ""},
             {(dir.path / "folder.bmp").string(), false, "Is a directory"},
             // Opening a pipe without a writer would block; it is refused without a read.
             {pipe, false, "not a regular file"},
             {(dir.path / "none.bmp").string(), false, "No such file or directory"},
         }) {
        std::vector<uint8_t> bytes;
        std::string fault;
        EXPECT_EQ(ContentFile::readRegularFile(c.file.c_str(), bytes, fault), c.read) << c.file;
        EXPECT_EQ(fault, c.fault) << c.file;
        if (c.read) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
        }
    }
}

TEST(ContentFileTest, ACheckedPictureLoadsAtTheGameDepthAndASheetNarrowerThanItsFramesFails) {
    const filebytes::Bytes b = filebytes::bmp(3, 5);
    std::string fault;
    BITMAP* loaded = ContentFile::pictureFromBytes(b.data(), b.size(), 3, 1, fault);
    ASSERT_NE(loaded, nullptr) << fault;
    EXPECT_EQ(loaded->w, 3);
    EXPECT_EQ(loaded->h, 5);
    EXPECT_EQ(bitmap_color_depth(loaded), int{GameManager::COLOR_DEPTH});
    destroy_bitmap(loaded);

    EXPECT_EQ(ContentFile::pictureFromBytes(b.data(), b.size(), 4, 1, fault), nullptr);
    EXPECT_EQ(fault, "picture smaller than 4 x 1 pixels");
}

TEST(ContentFileTest, TheRegistriesStoreARefusedFileAsAFailedLoad) {
    TempDir dir;
    const std::string narrow = dir.write("narrow.bmp", text(filebytes::bmp(3, 8)));
    const std::string tall = dir.write("tall.bmp", text(filebytes::bmp(40, 16777216, 24, 4096)));
    // A note above 127 would index past the player's note table.
    const std::string song = dir.write("bad.mid", text(filebytes::midi({0x00, 0x90, 0xC0, 0x40})));
    const std::string sound = dir.write("rate.wav", text(filebytes::wav(1, 16, 1)));

    EXPECT_EQ(BitmapManager::addBitmap(BMP_SHIP, narrow.c_str(), 4), nullptr);
    EXPECT_TRUE(BitmapManager::lookupBitmap(BMP_SHIP));
    EXPECT_EQ(BitmapManager::addBitmap(BMP_BACKGROUND, tall.c_str()), nullptr);
    BitmapManager::removeAll();

    EXPECT_EQ(SoundManager::addSample(SFX_BEAM, sound.c_str()), nullptr);
    EXPECT_TRUE(SoundManager::lookupSample(SFX_BEAM));
    SoundManager::removeAllSample();

    Seams::clearMessages();
    EXPECT_EQ(SoundManager::addMIDI(MIDI_STAGE1, song.c_str()), nullptr);
    ASSERT_EQ(Seams::messagesShown().size(), 1u);
    EXPECT_EQ(Seams::messagesShown()[0], "Error reading MIDI file '" + song + "'\n");
    SoundManager::removeAllMIDI();
    Seams::clearMessages();
}

TEST(ContentFileTest, ABackgroundTileSmallerThanOneGridCellCountsAsMissing) {
    TempDir dir;
    // A 1 x 1 tile would be copied 307,200 times a tick.
    dir.write("graphics/bg.bmp", text(filebytes::bmp(1, 1)));
    ScopedWorkingDir cwd(dir.path);
    PlayState state;
    const std::vector<std::string> missing = state.missingPictures();
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing.back(), PlayState::BACKGROUND_PICTURE);
}
