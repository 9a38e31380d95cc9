#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// What the game asks of the X desktop around its window: the monitor's size and the work
// area, full screen as a window manager understands it, the window's place, and the screen
// saver. Every call does nothing (or answers "unknown") without an X display, as in the
// headless tests.
namespace Desktop {

struct Size {
    int width = 0;
    int height = 0;
};

struct Place {
    int x = 0;
    int y = 0;
};

// The root window's size, asked of the X server on every call (the monitor may have changed
// since start-up); nothing without a display.
std::optional<Size> rootSize();

// The work area the window manager reports (EWMH _NET_WORKAREA of the current desktop):
// the screen less panels and docks; nothing when no window manager gives it.
std::optional<Size> workArea();

// Makes the game's window cover the root undecorated at (0, 0), and asks the window manager
// for its full-screen state, or gives the window its decorations and normal state back.
// The window must already have its new size.
void setFullScreen(bool on);

// Whether the window stands at the root's corner, as full screen puts it once the window
// manager has acted.
bool coversRoot();

// Where the window's frame (its decorations included) stands on the root, and moving it
// back there after its size changed.
std::optional<Place> windowPlace();
void moveWindow(Place place);

// Whether the X server has the main Enter key down now, whichever window has the focus
// (false without a display).
bool enterKeyDown();

// Restarts the X server's screen saver countdown, as a key press would.
void resetScreenSaver();

// The pixels the library's window is shown from, when the game may write a frame into them
// itself and send it with showScreenArea: the X image of a screen at the display's own
// format (the screen's lines are that image's). Nothing where the library keeps the screen
// apart and converts it for the display (a screen of another depth), nor on Windows, nor
// without a display.
struct ScreenImage {
    uint8_t* pixels = nullptr;
    std::ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
};
std::optional<ScreenImage> screenImage();

// Sends this rectangle of the screen image to the window in one request: a shared-memory
// put where the display took the library's shared memory, else the pixels themselves.
void showScreenArea(int x, int y, int width, int height);

// Gives the game's window the keyboard focus again after its mode was set anew: the player
// pressed Alt+Enter in it, so this takes the focus from nobody.
void takeFocus();

// Held while the library opens the game's window: the library asks for the window to be
// shown and then waits, without end, until it is. A window manager that starts or restarts
// in that instant can lose the request, and the window would never appear. While this
// exists, a watcher on a connection of its own asks again for the window to be shown
// whenever it has not been for MAP_RETRY_MS.
class MapWatch {
  public:
    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    static constexpr int MAP_RETRY_MS = 500;

  private:
    struct Watcher;
    Watcher* watcher = nullptr;
};

} // namespace Desktop
