#include "shell/displaymode.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "shell/framescaler.h"
#include "shell/gamemanager.h"
#include "shell/input.h"
#include "shell/seams.h"

namespace DisplayMode {

namespace {

// Room for a window manager's frame (borders and title bar) where it does not report a work
// area: the window is fitted into the root less this.
constexpr int FRAME_ALLOWANCE_WIDTH = 32;
constexpr int FRAME_ALLOWANCE_HEIGHT = 64;
// How long after a switch a loss of focus is still the switch's own.
constexpr auto SWITCH_SETTLING = std::chrono::milliseconds(1000);

ModeSetter setter;
bool desktopFaked = false;
std::optional<Desktop::Size> fakeRoot;
std::optional<Desktop::Size> fakeWorkArea;

int depth = GameManager::COLOR_DEPTH;
int scaleOfWindow = 1;
bool fullScreen = false;
bool comboWasHeld = false;
// The Enter of the last Alt+Enter may still be held (see enterChooses).
bool enterFromSwitch = false;
std::function<bool()> enterKeyDownSeam;
int modesSet = 0;
std::optional<Desktop::Place> windowPlace;
std::atomic<bool> switching{false};
std::atomic<std::chrono::steady_clock::rep> lastSwitchEnd{0};

// Where and how large the frame shows on the current screen.
int frameScale = 1;
int frameX = 0;
int frameY = 0;
// Stand-ins for the X image the frame is written to and for the request that sends it.
std::function<std::optional<Desktop::ScreenImage>()> screenImageSeam;
std::function<void(int x, int y, int width, int height)> showSeam;
// Where the screen is not an image the game may write (Windows; a screen of another depth
// than the display's), the scaled frame at the screen's depth, handed over in one blit. Kept
// for the program's life, as the back buffer is: the library is gone by the time static
// objects are destroyed.
BITMAP* scaled = nullptr;

std::optional<Desktop::Size> root() {
    return desktopFaked ? fakeRoot : Desktop::rootSize();
}

std::optional<Desktop::Size> workArea() {
    return desktopFaked ? fakeWorkArea : Desktop::workArea();
}

// The window's scale when none is asked for.
int fittingScale() {
    if (const auto area = workArea()) {
        return FrameScaler::fitScale(area->width, area->height);
    }
    if (const auto size = root()) {
        return FrameScaler::fitScale(size->width - FRAME_ALLOWANCE_WIDTH,
                                     size->height - FRAME_ALLOWANCE_HEIGHT);
    }
    return 1;
}

// The desktop's own depth where the scaler can write it, so that the X server takes the
// frame without converting it again; else the game's.
int screenDepth() {
    const int desktop = desktop_color_depth();
    return desktop == 15 || desktop == 16 || desktop == 24 || desktop == 32
               ? desktop
               : GameManager::COLOR_DEPTH;
}

int setMode(int width, int height) {
    ++modesSet;
    if (setter) {
        return setter(width, height, depth);
    }
    set_color_depth(depth);
    int result = 0;
    {
        const Desktop::MapWatch shown;
        result = set_gfx_mode(GFX_AUTODETECT_WINDOWED, width, height, 0, 0);
    }
    // Every bitmap the game makes is 16-bit, whatever the screen, with red in the high bits
    // as a 16-bit window had it: the game draws some things with plain pixel values (the
    // life bar's 255 is blue), and a screen of another depth leaves the library's 16-bit
    // layout at its default, blue high.
    set_color_depth(GameManager::COLOR_DEPTH);
    if (result == 0 && depth != GameManager::COLOR_DEPTH) {
        _rgb_r_shift_16 = 11;
        _rgb_g_shift_16 = 5;
        _rgb_b_shift_16 = 0;
    }
    return result;
}

// The frame's place on a screen of this size: centred at the largest scale that fits.
void placeFrame(int width, int height) {
    frameScale = FrameScaler::fitScale(width, height);
    frameX = (width - GameManager::GAME_WIDTH * frameScale) / 2;
    frameY = (height - GameManager::GAME_HEIGHT * frameScale) / 2;
}

int setWindow(int scale) {
    if (setMode(GameManager::GAME_WIDTH * scale, GameManager::GAME_HEIGHT * scale) != 0) {
        return -1;
    }
    placeFrame(GameManager::GAME_WIDTH * scale, GameManager::GAME_HEIGHT * scale);
    return 0;
}

// The monitor's size is asked again on every switch: it may have changed since start-up.
int setFullScreen() {
    const Desktop::Size size =
        root().value_or(Desktop::Size{GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT});
    if (setMode(size.width, size.height) != 0) {
        return -1;
    }
    placeFrame(size.width, size.height);
    if (!setter) {
        Desktop::setFullScreen(true);
        // A frame shown before the window manager has moved the window would be lost in the
        // parts that were off the screen: wait for it, a moment at most.
        for (int i = 0; i < 50 && !Desktop::coversRoot(); ++i) {
            rest(10);
        }
    }
    return 0;
}

// The window at its scale, or failing that at 1x, or at the game's own depth.
int setAnyWindow() {
    if (setWindow(scaleOfWindow) == 0) {
        return 0;
    }
    if (scaleOfWindow != 1 && setWindow(1) == 0) {
        scaleOfWindow = 1;
        return 0;
    }
    if (depth != GameManager::COLOR_DEPTH) {
        depth = GameManager::COLOR_DEPTH;
        if (setWindow(1) == 0) {
            scaleOfWindow = 1;
            return 0;
        }
    }
    return -1;
}

// Key releases that happen while the windows change hands can be lost, and a key the library
// still takes for held (Enter, say, on the title) would act by itself. A key the player goes
// on holding must be pressed again after the switch.
void releaseAllKeys() {
    for (int k = 0; k < KEY_MAX; ++k) {
        key[k] = 0;
    }
}

// A new screen: black where the frame does not cover it.
void screenSet() {
    if (setter || !screen) {
        return;
    }
    acquire_screen();
    clear_bitmap(screen);
    release_screen();
    set_window_title("Korvash");
}

bool altHeld() {
    return key[KEY_ALT] || key[KEY_ALTGR];
}

// Clears the switch's hold on Enter once nobody has Enter down any more.
bool enterStillFromSwitch() {
    if (enterFromSwitch && !key[KEY_ENTER] &&
        !(enterKeyDownSeam ? enterKeyDownSeam() : Desktop::enterKeyDown())) {
        enterFromSwitch = false;
    }
    return enterFromSwitch;
}

long long now() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

} // namespace

int open(const Request& request) {
    depth = setter ? 32 : screenDepth();
    scaleOfWindow = request.scale > 0 ? request.scale : fittingScale();
    fullScreen = false;
    comboWasHeld = false;
    enterFromSwitch = false;
    windowPlace.reset();
    if (request.fullScreen && setFullScreen() == 0) {
        fullScreen = true;
    } else if (setAnyWindow() != 0) {
        return -1;
    }
    screenSet();
    return 0;
}

void update() {
    // An Enter that is still the last switch's, re-reported with Alt, is no new press.
    const bool fromSwitch = enterStillFromSwitch();
    const bool held = key[KEY_ENTER] && altHeld() && !fromSwitch;
    const bool pressed = held && !comboWasHeld;
    comboWasHeld = held;
    // Headless runs have no mode to switch.
    if (pressed && (screen || setter)) {
        enterFromSwitch = true;
        toggle();
    }
}

bool enterChooses() {
    const bool fromSwitch = enterStillFromSwitch();
    return key[KEY_ENTER] && !altHeld() && !fromSwitch;
}

bool toggle() {
    switching = true;
    bool switched = false;
    if (!fullScreen) {
        windowPlace = setter ? std::nullopt : Desktop::windowPlace();
        switched = setFullScreen() == 0;
        if (!switched) {
            setAnyWindow();
        }
    } else {
        switched = setAnyWindow() == 0;
        if (switched && !setter) {
            Desktop::setFullScreen(false);
            if (windowPlace) {
                Desktop::moveWindow(*windowPlace);
                // As for full screen: the frame is shown once the window stands there.
                for (int i = 0; i < 50; ++i) {
                    const auto now = Desktop::windowPlace();
                    if (!now || (now->x == windowPlace->x && now->y == windowPlace->y)) {
                        break;
                    }
                    rest(10);
                }
            }
        } else if (!switched) {
            setFullScreen();
        }
    }
    if (switched) {
        fullScreen = !fullScreen;
    }
    screenSet();
    if (!setter && screen) {
        Desktop::takeFocus();
        releaseAllKeys();
    }
    Input::forgetFocusLoss();
    lastSwitchEnd = now();
    switching = false;
    return switched;
}

bool focusLossFromSwitch() {
    return switching ||
           now() - lastSwitchEnd.load() <
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(SWITCH_SETTLING)
                   .count();
}

namespace {

// The frame drawn into the library's screen through a bitmap of the screen's depth and one
// blit, which the library sends as one update.
void presentThroughTheLibrary(BITMAP* frame, int width, int height) {
    const int screenDepth = bitmap_color_depth(screen);
    if (!scaled || scaled->w != width || scaled->h != height ||
        bitmap_color_depth(scaled) != screenDepth) {
        if (scaled) {
            destroy_bitmap(scaled);
        }
        scaled = create_bitmap_ex(screenDepth, width, height);
        if (!scaled) {
            return;
        }
    }
    FrameScaler::draw(frame, FrameScaler::surfaceOf(scaled), 0, 0, frameScale,
                      FrameScaler::conversionTo(screenDepth));
    acquire_screen();
    blit(scaled, screen, 0, 0, frameX, frameY, width, height);
    release_screen();
}

} // namespace

void present(BITMAP* frame) {
    const bool realScreen = screen && !setter;
    if (!frame || (!realScreen && !screenImageSeam)) {
        return;
    }
    const int width = GameManager::GAME_WIDTH * frameScale;
    const int height = GameManager::GAME_HEIGHT * frameScale;
    // Written straight into the image the window is shown from, and sent in one request:
    // the library's line access would send one for every line.
    const auto image = screenImageSeam ? screenImageSeam() : Desktop::screenImage();
    if (image) {
        FrameScaler::draw(frame, {image->pixels, image->pitch, image->width, image->height, true},
                          frameX, frameY, frameScale, FrameScaler::conversionTo(image->depth));
        if (showSeam) {
            showSeam(frameX, frameY, width, height);
        } else {
            Desktop::showScreenArea(frameX, frameY, width, height);
        }
    } else if (realScreen) {
        presentThroughTheLibrary(frame, width, height);
    }
}

int modeChanges() {
    return modesSet;
}

bool isFullScreen() {
    return fullScreen;
}

int windowScale() {
    return scaleOfWindow;
}

} // namespace DisplayMode

void Seams::setModeSetter(DisplayMode::ModeSetter newSetter) {
    DisplayMode::setter = std::move(newSetter);
}

void Seams::setScreenImage(std::function<std::optional<Desktop::ScreenImage>()> image,
                           std::function<void(int x, int y, int width, int height)> show) {
    DisplayMode::screenImageSeam = std::move(image);
    DisplayMode::showSeam = std::move(show);
}

void Seams::setEnterKeyDown(std::function<bool()> down) {
    DisplayMode::enterKeyDownSeam = std::move(down);
}

void Seams::setDesktop(std::optional<Desktop::Size> rootSize, std::optional<Desktop::Size> area) {
    DisplayMode::desktopFaked = rootSize.has_value() || area.has_value();
    DisplayMode::fakeRoot = rootSize;
    DisplayMode::fakeWorkArea = area;
}
