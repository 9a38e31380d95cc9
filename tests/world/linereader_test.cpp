#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "support/tempdir.h"
#include "world/linereader.h"

namespace {

struct OpenCase {
    const char* what;
    std::string name; // relative to the fixture folder
    std::string reason;
};

// The fixture folder holds "file.txt" (a plain file), "folder/" and, where there are FIFOs,
// "pipe" (one). The last three are POSIX file-system answers; Windows has no FIFOs and
// answers the other two as missing files.
const OpenCase FAILED_OPENS[] = {
    {"missing file", "none.txt", "No such file or directory"},
    {"missing folder on the way", "none/file.txt", "No such file or directory"},
    {"a folder", "folder", "Is a directory"},
#ifndef _WIN32
    {"a folder, named with a slash", "folder/", "Is a directory"},
    {"a FIFO", "pipe", "Not a regular file"},
    {"a file used as a folder", "file.txt/x", "Not a directory"},
#endif
};

TEST(OpenTextFile, FailedOpensNameTheirOwnReason) {
    TempDir dir;
    dir.write("file.txt", "text");
    std::filesystem::create_directory(dir.path / "folder");
#ifndef _WIN32
    ASSERT_EQ(mkfifo((dir.path / "pipe").c_str(), 0600), 0);
#endif
    for (const OpenCase& c : FAILED_OPENS) {
        std::string reason = "left over";
        // A reason left in errno by earlier work must not leak into the answer.
        errno = EACCES;
        EXPECT_EQ(openTextFile((dir.path / c.name).string().c_str(), reason), nullptr) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

TEST(OpenTextFile, NullPathHasAReasonOfItsOwn) {
    std::string reason;
    errno = EISDIR;
    EXPECT_EQ(openTextFile(nullptr, reason), nullptr);
    EXPECT_EQ(reason, "No file name");
}

TEST(OpenTextFile, OpensAPlainFileAndClearsTheReason) {
    TempDir dir;
    std::string reason = "left over";
    PACKFILE* file = openTextFile(dir.write("file.txt", "line\n").c_str(), reason);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(reason, "");
    char line[16];
    readTextLine(file, line, sizeof line);
    EXPECT_STREQ(line, "line");
    pack_fclose(file);
}

} // namespace
