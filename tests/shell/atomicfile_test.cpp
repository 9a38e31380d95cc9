// The one writer of the player's files: the target is replaced whole or left as it was.
#include "shell/atomicfile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "support/tempdir.h"

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only the target is left in the folder: no temporary file stays behind.
std::size_t entries(const std::filesystem::path& folder) {
    std::size_t count = 0;
    // Counts direct entries of any kind, without going into subfolders.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(AtomicFileTest, WritesANewFileAndReplacesAnEarlierOneWhole) {
    TempDir dir;
    const std::string file = (dir.path / "game.kvr").string();
    ASSERT_TRUE(AtomicFile::write(file, "first").ok());
    EXPECT_EQ(contents(file), "first");
    // 3 << 20 is 3145728 bytes, so the second write is far longer than the five bytes it replaces.
    const std::string large(3 << 20, 'x');
    ASSERT_TRUE(AtomicFile::write(file, large).ok());
    EXPECT_EQ(contents(file), large);
    // Two writes to one name must still leave one entry.
    EXPECT_EQ(entries(dir.path), 1u);
}

TEST(AtomicFileTest, AFailedWriteLeavesTheTargetAsItWasAndSaysWhy) {
    TempDir dir;
    const std::string plain = dir.write("plain", "x");
    const std::string folder = (dir.path / "folder").string();
    std::filesystem::create_directory(folder);
    struct Case {
        std::string target;
        std::string error;
    };
    // Three ways to fail: the target is itself a folder, a regular file stands where a folder is
    // needed, and the parent folder does not exist.
    const Case cases[] = {
        {folder, "Is a directory"},
        {plain + "/game.kvr", "Not a directory"},
        {(dir.path / "gone" / "game.kvr").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        const AtomicFile::Result result = AtomicFile::write(c.target, "new");
        // Looks for the system's reason inside the message, so other words may stand around it.
        EXPECT_NE(result.error.find(c.error), std::string::npos)
            << c.target << ": " << result.error;
    }
    EXPECT_EQ(contents(plain), "x");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

#ifndef _WIN32
TEST(AtomicFileTest, TheReplacementKeepsTheEarlierFilesPermissionsAndFollowsALink) {
    TempDir dir;
    const std::string file = dir.write("game.kvr", "old");
    // Set with chmod because the mode of a newly created file depends on the umask.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    const std::string link = (dir.path / "link.kvr").string();
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    // Writes through the link. Renaming a new file onto the link's own name would replace the link
    // and leave game.kvr with the old text, which the next two checks would catch.
    ASSERT_TRUE(AtomicFile::write(link, "new").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(contents(file), "new");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFileTest, AFolderThatCannotBeWrittenKeepsTheEarlierFile) {
    // Root bypasses the permission bits, so the write below would not be refused.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    TempDir dir;
    const std::string file = dir.write("game.kvr", "old");
    // 0500 lets the owner list and enter the folder but not create, rename or remove entries in
    // it. The mode of game.kvr itself is not touched.
    ASSERT_EQ(chmod(dir.path.c_str(), 0500), 0);
    const AtomicFile::Result result = AtomicFile::write(file, "new");
    // Gives write permission back before the checks, so the folder's contents can be removed again
    // whatever the checks find.
    chmod(dir.path.c_str(), 0700);
    EXPECT_EQ(result.error, "Permission denied");
    EXPECT_TRUE(result.earlierKept);
    EXPECT_EQ(contents(file), "old");
}

// Devices and FIFOs are written where they stand, never replaced by a file.
TEST(AtomicFileTest, ADeviceOrAFifoIsWrittenInPlaceAndAFifoWithoutReaderIsNotWaitedFor) {
    TempDir dir;
    const std::string fifo = (dir.path / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string target;
        std::string error;
    };
    // /dev/null accepts all bytes, /dev/full fails every write for lack of space, and the FIFO has
    // no reader, where a plain blocking open for writing would hang the test.
    const Case cases[] = {
        {"/dev/null", ""},
        {"/dev/full", "No space left on device"},
        {fifo, "no program is reading the FIFO"},
    };
    for (const Case& c : cases) {
        const AtomicFile::Result result = AtomicFile::write(c.target, "bytes");
        EXPECT_EQ(result.error, c.error) << c.target;
        // Holds for the successful write as well as for the two failures: with a target written in
        // place, no earlier file is reported as kept.
        EXPECT_FALSE(result.earlierKept) << c.target;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    // Still a character device, so no regular file was renamed over it.
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}
#endif

} // namespace
