#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "shell/displaymode.h"
#include "shell/framescaler.h"
#include "shell/gamemanager.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "support/tickscript.h"

namespace {

struct Mode {
    int width;
    int height;
    int depth;
    bool operator==(const Mode& other) const {
        return width == other.width && height == other.height && depth == other.depth;
    }
};

void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.width << "x" << mode.height << "x" << mode.depth;
}

using Size = Desktop::Size;

// Records every mode asked for; those of a refused size or depth fail.
struct DisplayModeTest : ::testing::Test {
    void SetUp() override {
        Seams::setModeSetter([this](int width, int height, int depth) {
            asked.push_back({width, height, depth});
            for (const Mode& r : refused) {
                if ((r.width == width && r.height == height) || r.depth == depth) {
                    return -1;
                }
            }
            return 0;
        });
        Seams::setDesktop(Size{1920, 1080}, Size{1920, 1050});
    }
    void TearDown() override {
        Seams::setModeSetter(nullptr);
        Seams::setDesktop(std::nullopt, std::nullopt);
        Seams::setEnterKeyDown(nullptr);
        Seams::setScreenImage(nullptr, nullptr);
        TickScript::releaseAll();
        Input::forgetFocusLoss();
    }
    void openAndForget(const DisplayMode::Request& request) {
        ASSERT_EQ(DisplayMode::open(request), 0);
        asked.clear();
    }

    std::vector<Mode> asked;
    std::vector<Mode> refused;
};

TEST_F(DisplayModeTest, TheWindowIsTheLargestMultipleThatFitsTheDesktop) {
    struct Case {
        std::optional<Size> root;
        std::optional<Size> workArea;
        Size window;
    };
    const Case cases[] = {
        {Size{1920, 1080}, Size{1920, 1050}, {1280, 960}},
        {Size{1920, 1080}, std::nullopt, {1280, 960}},
        {Size{3840, 2160}, Size{3840, 2160}, {2560, 1920}},
        {Size{3840, 2160}, Size{3840, 1900}, {1920, 1440}},
        {Size{7680, 4320}, Size{7680, 4320}, {5120, 3840}},
        // A work area as large as two frames holds the window exactly; a root of that size
        // keeps room for a window manager's frame.
        {Size{1280, 960}, Size{1280, 960}, {1280, 960}},
        {Size{1280, 960}, std::nullopt, {640, 480}},
        {Size{800, 600}, std::nullopt, {640, 480}},
        {Size{600, 400}, std::nullopt, {640, 480}},
        {Size{600, 400}, Size{600, 370}, {640, 480}},
        {std::nullopt, std::nullopt, {640, 480}},
    };
    for (const Case& c : cases) {
        Seams::setDesktop(c.root, c.workArea);
        asked.clear();
        ASSERT_EQ(DisplayMode::open({}), 0);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].width, c.window.width) << "root " << (c.root ? c.root->width : 0);
        EXPECT_EQ(asked[0].height, c.window.height) << "root " << (c.root ? c.root->width : 0);
        EXPECT_FALSE(DisplayMode::isFullScreen());
    }
}

TEST_F(DisplayModeTest, AScaleAskedForIsTakenAsItIs) {
    Seams::setDesktop(Size{800, 600}, std::nullopt);
    ASSERT_EQ(DisplayMode::open({3, false}), 0);
    EXPECT_EQ(asked, (std::vector<Mode>{{1920, 1440, 32}}));
    EXPECT_EQ(DisplayMode::windowScale(), 3);
}

TEST_F(DisplayModeTest, ARefusedWindowIsTriedAtOneTimesThenAtSixteenBits) {
    refused = {{1280, 960, 0}, {0, 0, 32}};
    ASSERT_EQ(DisplayMode::open({}), 0);
    EXPECT_EQ(asked, (std::vector<Mode>{{1280, 960, 32}, {640, 480, 32}, {640, 480, 16}}));
    EXPECT_EQ(DisplayMode::windowScale(), 1);
    refused = {{640, 480, 0}};
    asked.clear();
    EXPECT_EQ(DisplayMode::open({1, false}), -1);
}

TEST_F(DisplayModeTest, FullScreenIsAWindowAtTheMonitorsSizeAndBack) {
    openAndForget({});
    EXPECT_TRUE(DisplayMode::toggle());
    EXPECT_TRUE(DisplayMode::isFullScreen());
    // The monitor changed while in full screen: the next switch asks its size again.
    Seams::setDesktop(Size{2560, 1440}, std::nullopt);
    EXPECT_TRUE(DisplayMode::toggle());
    EXPECT_FALSE(DisplayMode::isFullScreen());
    EXPECT_TRUE(DisplayMode::toggle());
    EXPECT_EQ(asked, (std::vector<Mode>{{1920, 1080, 32}, {1280, 960, 32}, {2560, 1440, 32}}));
    EXPECT_EQ(DisplayMode::windowScale(), 2);
}

TEST_F(DisplayModeTest, ARefusedFullScreenSetsTheWindowAgain) {
    openAndForget({});
    refused = {{1920, 1080, 0}};
    EXPECT_FALSE(DisplayMode::toggle());
    EXPECT_FALSE(DisplayMode::isFullScreen());
    EXPECT_EQ(asked, (std::vector<Mode>{{1920, 1080, 32}, {1280, 960, 32}}));
}

TEST_F(DisplayModeTest, StartsInFullScreenWhenAskedAndFallsBackToTheWindow) {
    ASSERT_EQ(DisplayMode::open({0, true}), 0);
    EXPECT_TRUE(DisplayMode::isFullScreen());
    EXPECT_EQ(asked, (std::vector<Mode>{{1920, 1080, 32}}));
    refused = {{1920, 1080, 0}};
    asked.clear();
    ASSERT_EQ(DisplayMode::open({0, true}), 0);
    EXPECT_FALSE(DisplayMode::isFullScreen());
    EXPECT_EQ(asked, (std::vector<Mode>{{1920, 1080, 32}, {1280, 960, 32}}));
}

// A presented frame reaches the window in one request for its rectangle, in the window and
// centred in full screen alike: the library's line access would send one for every line.
TEST_F(DisplayModeTest, APresentedFrameIsOneRequest) {
    struct Request {
        int x;
        int y;
        int width;
        int height;
        bool operator==(const Request& other) const {
            return x == other.x && y == other.y && width == other.width && height == other.height;
        }
    };
    constexpr uint32_t AROUND = 0x123456;
    std::vector<uint32_t> pixels;
    Desktop::ScreenImage image;
    const auto screenOf = [&](int width, int height) {
        pixels.assign(static_cast<std::size_t>(width) * height, AROUND);
        image = {reinterpret_cast<uint8_t*>(pixels.data()), width * 4, width, height, 32};
    };
    std::vector<Request> sent;
    Seams::setScreenImage([&] { return std::optional<Desktop::ScreenImage>(image); },
                          [&](int x, int y, int width, int height) {
                              sent.push_back({x, y, width, height});
                          });
    BITMAP* const frame = GameManager::buffer;
    clear_to_color(frame, makecol(255, 255, 255));
    putpixel(frame, 639, 479, makecol(255, 0, 0));
    const FrameScaler::Conversion conversion = FrameScaler::conversionTo(32);
    const uint32_t white =
        FrameScaler::convert(static_cast<uint16_t>(getpixel(frame, 0, 0)), conversion);
    const uint32_t red =
        FrameScaler::convert(static_cast<uint16_t>(getpixel(frame, 639, 479)), conversion);
    const auto at = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(y) * image.width + x];
    };

    openAndForget({});
    screenOf(1280, 960);
    GameManager::presentWithoutClearing();
    EXPECT_EQ(sent, (std::vector<Request>{{0, 0, 1280, 960}}));
    EXPECT_EQ(at(0, 0), white);
    EXPECT_EQ(at(1277, 957), white);
    EXPECT_EQ(at(1278, 958), red);
    EXPECT_EQ(at(1279, 959), red);

    ASSERT_TRUE(DisplayMode::toggle());
    screenOf(1920, 1080);
    sent.clear();
    GameManager::presentWithoutClearing();
    EXPECT_EQ(sent, (std::vector<Request>{{320, 60, 1280, 960}}));
    EXPECT_EQ(at(320, 60), white);
    EXPECT_EQ(at(1599, 1019), red);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), AROUND), 1920 * 1080 - 1280 * 960);
    clear_bitmap(frame);
}

// The switch itself moves the focus between windows: a loss noted meanwhile does not pause.
TEST_F(DisplayModeTest, ASwitchForgetsTheFocusLossItCaused) {
    openAndForget({});
    Input::noteFocusLost();
    DisplayMode::toggle();
    EXPECT_TRUE(DisplayMode::focusLossFromSwitch());
    EXPECT_EQ(Input::readKeyboard() & Input::KEYS_FOCUS_LOST, 0);
}

TEST_F(DisplayModeTest, AltEnterSwitchesOncePerPress) {
    openAndForget({});
    // Frames with: nothing, Enter alone, Alt alone, Alt+Enter held for three frames,
    // released, then AltGr+Enter.
    const std::vector<std::vector<int>> frames = {
        {},
        {KEY_ENTER},
        {KEY_ALT},
        {KEY_ALT, KEY_ENTER},
        {KEY_ALT, KEY_ENTER},
        {KEY_ALT, KEY_ENTER},
        {KEY_ALT},
        {KEY_ALTGR, KEY_ENTER},
    };
    std::vector<bool> fullScreen;
    for (const auto& held : frames) {
        TickScript::releaseAll();
        for (int k : held) {
            key[k] = 1;
        }
        DisplayMode::update();
        fullScreen.push_back(DisplayMode::isFullScreen());
    }
    EXPECT_EQ(fullScreen, (std::vector<bool>{false, false, false, true, true, true, true, false}));
    EXPECT_EQ(asked.size(), 2u);
}

// After a switch the library reports the keys still held as pressed anew, Enter without Alt
// among them: that Enter neither chooses nor switches again until the X server and the
// library both have it up.
TEST_F(DisplayModeTest, TheEnterOfAltEnterIsTheSwitchsUntilReleased) {
    openAndForget({});
    bool enterDownOnServer = false;
    Seams::setEnterKeyDown([&] { return enterDownOnServer; });
    struct Frame {
        std::vector<int> held; // in the library's key[]
        bool serverDown;       // Enter down on the X server
        bool chooses;
        bool fullScreen;
    };
    const std::vector<Frame> frames = {
        {{KEY_ENTER}, true, true, false},           // Enter alone chooses
        {{}, false, false, false},                  // nothing held
        {{KEY_ALT, KEY_ENTER}, true, false, true},  // switches
        {{}, true, false, true},                    // keys cleared by the switch
        {{KEY_ENTER}, true, false, true},           // re-reported without Alt
        {{KEY_ALT, KEY_ENTER}, true, false, true},  // re-reported with Alt: no new switch
        {{KEY_ENTER}, false, false, true},          // up on the server, not yet here
        {{}, true, false, true},                    // up here, still down on the server
        {{}, false, false, true},                   // up on both: released
        {{KEY_ENTER}, true, true, true},            // a new press chooses
        {{KEY_ALT, KEY_ENTER}, true, false, false}, // and a new Alt+Enter switches back
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        TickScript::releaseAll();
        for (int k : frames[i].held) {
            key[k] = 1;
        }
        enterDownOnServer = frames[i].serverDown;
        EXPECT_EQ(DisplayMode::enterChooses(), frames[i].chooses) << "frame " << i;
        DisplayMode::update();
        EXPECT_EQ(DisplayMode::isFullScreen(), frames[i].fullScreen) << "frame " << i;
    }
}

} // namespace
