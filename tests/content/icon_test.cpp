// The window icon the build compiles into the game: XPM source written by the icon tool.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace {

// Tests run in <build>/game; the tool is built into <build>/tools.
const char* const kIconTool = "../tools/korvash_icon";

// The string literals of a C source, in order.
std::vector<std::string> literals(const std::string& source) {
    std::vector<std::string> out;
    for (std::size_t at = source.find('"'); at != std::string::npos;) {
        const std::size_t end = source.find('"', at + 1);
        out.push_back(source.substr(at + 1, end - at - 1));
        at = source.find('"', end + 1);
    }
    return out;
}

TEST(WindowIcon, IsTheShipAsWellFormedXpm) {
    TempDir dir;
    const std::string header = (dir.path / "icon.h").string();
    ASSERT_EQ(std::system((std::string(kIconTool) + " " + header).c_str()), 0);
    std::ifstream in(header);
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> lines = literals(source);
    ASSERT_FALSE(lines.empty());

    int width = 0, height = 0, colours = 0, perPixel = 0;
    std::istringstream(lines[0]) >> width >> height >> colours >> perPixel;
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 48);
    ASSERT_EQ(perPixel, 2);
    ASSERT_EQ(static_cast<int>(lines.size()), 1 + colours + height);

    std::map<std::string, std::string> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string& line = lines[i];
        ASSERT_GE(line.size(), 6u) << line;
        EXPECT_EQ(line.substr(2, 3), " c ") << line;
        EXPECT_TRUE(palette.emplace(line.substr(0, 2), line.substr(5)).second) << "twice: " << line;
    }
    int opaque = 0, left = width, right = -1, top = height, bottom = -1, red = 0;
    for (int y = 0; y < height; ++y) {
        const std::string& row = lines[1 + colours + y];
        ASSERT_EQ(static_cast<int>(row.size()), width * 2) << "row " << y;
        for (int x = 0; x < width; ++x) {
            const auto colour = palette.find(row.substr(x * 2, 2));
            ASSERT_NE(colour, palette.end()) << "undefined pixel at " << x << "," << y;
            if (colour->second == "None") {
                continue;
            }
            ++opaque;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            const long rgb = std::strtol(colour->second.c_str() + 1, nullptr, 16);
            red += (rgb >> 16) > 160 && ((rgb >> 8) & 0xFF) < 90 && (rgb & 0xFF) < 90;
        }
    }
    // The ship fills the width, about four fifths of the height, with a clear border
    // above and below, and shows its red stripe.
    EXPECT_LE(left, 2);
    EXPECT_GE(right, 45);
    EXPECT_GE(top, 3);
    EXPECT_LE(bottom, 44);
    EXPECT_GT(opaque, 48 * 48 / 4);
    EXPECT_GT(red, 4);
}

} // namespace
