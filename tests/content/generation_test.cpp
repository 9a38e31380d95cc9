// The content generator is deterministic: two runs write the same bytes, and the same bytes
// as the build put into the game folder.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/content_files.h"

namespace fs = std::filesystem;

namespace {

// Tests run in <build>/game; the generator is built into <build>/tools.
const char* const kGenerator = "../tools/korvash_assets";

// Paths are relative to the root so that two folders can be compared, and sorted because directory
// iteration has no fixed order.
std::vector<std::string> filesBelow(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            out.push_back(fs::relative(entry.path(), root).string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Gives each test its own scratch folder and removes it afterwards with what the runs wrote.
class Generation : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // created.
        char pattern[] = "/tmp/korvash-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Runs the generator with separate output folders for game and patches below the scratch
    // folder. The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    fs::path run(const std::string& name) {
        const fs::path out = scratch / name;
        const std::string command = std::string(kGenerator) + " " + (out / "game").string() + " " +
                                    (out / "patches").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }

    fs::path scratch;
};

TEST_F(Generation, TwoRunsWriteTheSameBytesAsTheBuild) {
    ASSERT_TRUE(fs::exists(kGenerator));
    const fs::path first = run("first");
    const fs::path second = run("second");
    const std::vector<std::string> files = filesBelow(first);
    ASSERT_EQ(files, filesBelow(second));
    // Two runs that wrote nothing would also be equal; this rules that out.
    ASSERT_GE(files.size(), 25u);
    for (const std::string& file : files) {
        const auto bytes = content::readFile((first / file).string());
        EXPECT_EQ(bytes, content::readFile((second / file).string())) << file;
        // Only files under game/ have a counterpart in the working directory: game/graphics/kv.bmp
        // is compared with graphics/kv.bmp. Patches are compared between the two runs alone.
        if (file.rfind("game/", 0) == 0) {
            EXPECT_EQ(bytes, content::readFile(file.substr(5)))
                << file << " differs from the build's";
        }
    }
}

} // namespace
