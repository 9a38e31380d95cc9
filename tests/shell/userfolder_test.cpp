// Where the player's own files go, by the environment.
#include "shell/userfolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "support/environment.h"
#include "support/tempdir.h"

namespace {

#ifndef _WIN32
TEST(UserFolderTest, FollowsTheXdgVariablesAndFallsBackOnHome) {
    struct Case {
        // The first three strings are a row's environment, the next two the folders expected under
        // it.
        std::string home, xdgData, xdgConfig;
        std::string data, config;
    };
    const Case cases[] = {
        {"/home/p", "", "", "/home/p/.local/share/korvash", "/home/p/.config/korvash"},
        {"/home/p", "/d", "/c", "/d/korvash", "/c/korvash"},
        // A relative XDG path is to be ignored.
        {"/home/p", "rel", "rel", "/home/p/.local/share/korvash", "/home/p/.config/korvash"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Named objects last until the end of the pass; unnamed temporaries would be destroyed
        // before the calls below read the environment.
        const Environment home("HOME", c.home);
        const Environment data("XDG_DATA_HOME", c.xdgData);
        const Environment config("XDG_CONFIG_HOME", c.xdgConfig);
        std::string why;
        EXPECT_EQ(UserFolder::data(why), c.data) << c.home << " " << c.xdgData;
        // The reason must be empty exactly when a folder is expected, and is checked here because
        // the next call is handed the same string.
        EXPECT_EQ(why.empty(), !c.data.empty()) << why;
        EXPECT_EQ(UserFolder::config(why), c.config) << c.home << " " << c.xdgConfig;
    }
}
#endif

TEST(UserFolderTest, CreatesMissingParentsAndRefusesAFileOnTheWay) {
    TempDir dir;
    const std::string deep = (dir.path / "a" / "b" / "korvash").string();
    EXPECT_EQ(UserFolder::create(deep), "");
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // Asking again for a folder that now exists must give the same result as creating it.
    EXPECT_EQ(UserFolder::create(deep), "");
    const std::string file = dir.write("plain", "x");
    // A regular file stands where a parent folder is needed, so the result must differ from the
    // two above.
    EXPECT_NE(UserFolder::create(file + "/korvash"), "");
}

} // namespace
