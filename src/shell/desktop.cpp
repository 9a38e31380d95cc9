#include "shell/desktop.h"

#include <allegro.h>
#include <xalleg.h>

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "shell/xlock.h"

namespace Desktop {

namespace {

// The window the window manager sees: the library draws into an inner one.
Window outerWindow() {
    return _xwin.wm_window != None ? _xwin.wm_window : _xwin.window;
}

Atom atom(const char* name) {
    return XInternAtom(_xwin.display, name, False);
}

// Reads up to `count` 32-bit values of a CARDINAL property; how many it got.
int cardinals(Window window, const char* name, long* values, int count) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(_xwin.display, window, atom(name), 0, count, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) != Success) {
        return 0;
    }
    int got = 0;
    if (type == XA_CARDINAL && format == 32 && data) {
        // Xlib hands 32-bit items over as longs.
        const auto* longs = reinterpret_cast<const long*>(data);
        for (; got < count && got < static_cast<int>(items); ++got) {
            values[got] = longs[got];
        }
    }
    if (data) {
        XFree(data);
    }
    return got;
}

// _NET_WM_STATE's own request, sent to the root for the window manager.
void askState(Window window, bool add, Atom state) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(state);
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(_xwin.display, DefaultRootWindow(_xwin.display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// A window manager's decorations, through the Motif hints most of them read.
void setDecorated(Window window, bool decorated) {
    const Atom hints = atom("_MOTIF_WM_HINTS");
    if (decorated) {
        XDeleteProperty(_xwin.display, window, hints);
        return;
    }
    long value[5] = {2, 0, 0, 0, 0}; // flags: decorations given; decorations: none
    XChangeProperty(_xwin.display, window, hints, hints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(value), 5);
}

} // namespace

std::optional<Size> rootSize() {
    if (!_xwin.display) {
        return std::nullopt;
    }
    XLock lock;
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(_xwin.display, DefaultRootWindow(_xwin.display), &root, &x, &y, &width,
                      &height, &border, &depth)) {
        return std::nullopt;
    }
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Size> workArea() {
    if (!_xwin.display) {
        return std::nullopt;
    }
    XLock lock;
    const Window root = DefaultRootWindow(_xwin.display);
    long desktop = 0;
    if (cardinals(root, "_NET_CURRENT_DESKTOP", &desktop, 1) != 1 || desktop < 0 || desktop > 64) {
        desktop = 0;
    }
    // x, y, width, height for each desktop in turn.
    long areas[4 * 65] = {};
    const int got = cardinals(root, "_NET_WORKAREA", areas, 4 * static_cast<int>(desktop + 1));
    const long* area = areas + 4 * desktop;
    if (got < 4 * (desktop + 1) || area[2] <= 0 || area[3] <= 0) {
        return std::nullopt;
    }
    return Size{static_cast<int>(area[2]), static_cast<int>(area[3])};
}

void setFullScreen(bool on) {
    if (!_xwin.display) {
        return;
    }
    XLock lock;
    const Window window = outerWindow();
    if (window == None) {
        return;
    }
    setDecorated(window, !on);
    askState(window, on, atom("_NET_WM_STATE_FULLSCREEN"));
    if (on) {
        // Without a window manager nobody acts on the requests above: the window, already
        // at the root's size, is simply put over the whole screen.
        XMoveWindow(_xwin.display, window, 0, 0);
        XRaiseWindow(_xwin.display, window);
    }
    XFlush(_xwin.display);
}

bool coversRoot() {
    if (!_xwin.display) {
        return true;
    }
    XLock lock;
    const Window window = outerWindow();
    Window child = None;
    int x = -1;
    int y = -1;
    return window != None &&
           XTranslateCoordinates(_xwin.display, window, DefaultRootWindow(_xwin.display), 0, 0, &x,
                                 &y, &child) &&
           x == 0 && y == 0;
}

std::optional<Place> windowPlace() {
    if (!_xwin.display) {
        return std::nullopt;
    }
    XLock lock;
    const Window window = outerWindow();
    Window child = None;
    int x = 0;
    int y = 0;
    if (window == None ||
        !XTranslateCoordinates(_xwin.display, window, DefaultRootWindow(_xwin.display), 0, 0, &x,
                               &y, &child)) {
        return std::nullopt;
    }
    // The frame's left and top edges, where a window manager draws them.
    long extents[4] = {};
    if (cardinals(window, "_NET_FRAME_EXTENTS", extents, 4) == 4) {
        x -= static_cast<int>(extents[0]);
        y -= static_cast<int>(extents[2]);
    }
    return Place{x, y};
}

void moveWindow(Place place) {
    if (!_xwin.display) {
        return;
    }
    XLock lock;
    const Window window = outerWindow();
    if (window != None) {
        // A window manager places the frame's corner at the point asked (north-west gravity);
        // without one the window itself goes there.
        XMoveWindow(_xwin.display, window, place.x, place.y);
        XFlush(_xwin.display);
    }
}

bool enterKeyDown() {
    if (!_xwin.display) {
        return false;
    }
    XLock lock;
    const KeyCode code = XKeysymToKeycode(_xwin.display, XK_Return);
    char keys[32] = {};
    XQueryKeymap(_xwin.display, keys);
    return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
}

void resetScreenSaver() {
    if (!_xwin.display) {
        return;
    }
    XLock lock;
    XResetScreenSaver(_xwin.display);
    XFlush(_xwin.display);
}

std::optional<ScreenImage> screenImage() {
    if (!_xwin.display || !screen || !_xwin.ximage || !_xwin.matching_formats ||
        _xwin.screen_to_buffer ||
        screen->line[0] != reinterpret_cast<uint8_t*>(_xwin.ximage->data) || _xwin.scroll_x != 0 ||
        _xwin.scroll_y != 0) {
        return std::nullopt;
    }
    return ScreenImage{reinterpret_cast<uint8_t*>(_xwin.ximage->data), _xwin.ximage->bytes_per_line,
                       screen->w, screen->h, bitmap_color_depth(screen)};
}

// What the library's own update of the screen sends, for a whole rectangle at once: its
// drawing calls send one put per call, and its line access one per line written. The
// request is not flushed here: the library's input thread flushes the connection within a
// millisecond, as it does for the library's own drawing, and a flush of ours would add a
// write and a round of reading to every frame.
void showScreenArea(int x, int y, int width, int height) {
    if (!_xwin.display || !_xwin.ximage || width <= 0 || height <= 0) {
        return;
    }
    XLock lock;
#ifdef ALLEGRO_XWINDOWS_WITH_SHM
    if (_xwin.use_shm) {
        XShmPutImage(_xwin.display, _xwin.window, _xwin.gc, _xwin.ximage, x, y, x, y,
                     static_cast<unsigned>(width), static_cast<unsigned>(height), False);
        return;
    }
#endif
    XPutImage(_xwin.display, _xwin.window, _xwin.gc, _xwin.ximage, x, y, x, y,
              static_cast<unsigned>(width), static_cast<unsigned>(height));
}

// Without a window manager nobody hands the window the keyboard again after its mode was
// closed and set anew, and the game would no longer hear a key. The library starts Xlib
// thread-safe, so this call may run beside its input thread.
struct MapWatch::Watcher {
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;

    // The library's connection is held by the main thread, under the library's lock, for
    // the whole wait: the watcher asks on its own connection, reading the window's id as
    // the library has set it (None until the window exists).
    void run() {
        Display* own = XOpenDisplay(nullptr);
        if (!own) {
            return;
        }
        std::unique_lock<std::mutex> held(lock);
        while (!wake.wait_for(held, std::chrono::milliseconds(MAP_RETRY_MS),
                              [this] { return stop; })) {
            const Window window = *static_cast<volatile Window*>(&_xwin.wm_window);
            XWindowAttributes attributes{};
            if (window == None || !XGetWindowAttributes(own, window, &attributes) ||
                attributes.map_state != IsUnmapped) {
                continue;
            }
            XMapWindow(own, window);
            XFlush(own);
        }
        XCloseDisplay(own);
    }
};

// A window gone between the watcher's look and its request gives an X error on the
// watcher's connection, which the game's error handler leaves alone (src/shell/korvash.cpp).
MapWatch::MapWatch() {
    if (!std::getenv("DISPLAY")) {
        return;
    }
    watcher = new Watcher;
    watcher->thread = std::thread([this] { watcher->run(); });
}

MapWatch::~MapWatch() {
    if (!watcher) {
        return;
    }
    {
        const std::lock_guard<std::mutex> held(watcher->lock);
        watcher->stop = true;
    }
    watcher->wake.notify_all();
    watcher->thread.join();
    delete watcher;
}

void takeFocus() {
    const Window window = _xwin.wm_window ? _xwin.wm_window : _xwin.window;
    if (_xwin.display && window && is_windowed_mode()) {
        XSetInputFocus(_xwin.display, window, RevertToParent, CurrentTime);
        XFlush(_xwin.display);
    }
}

} // namespace Desktop
