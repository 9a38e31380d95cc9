#include "shell/desktop.h"

#include <allegro.h>
#include <winalleg.h>

// The Windows desktop around the library's window: the monitor the window is on, its work
// area (the screen less the task bar), full screen as a borderless window over the monitor,
// the screen saver's idle timer. Without the library's window (the headless tests) every
// call does nothing or answers "unknown", as without an X display.
namespace Desktop {

namespace {

// The decorations the window had before it went full screen.
LONG_PTR windowedStyle = 0;

HWND window() {
    return win_get_window();
}

std::optional<MONITORINFO> monitorInfo() {
    HWND w = window();
    if (!w) {
        return std::nullopt;
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY), &info)) {
        return std::nullopt;
    }
    return info;
}

Size sizeOf(const RECT& rect) {
    return Size{rect.right - rect.left, rect.bottom - rect.top};
}

// How much a window's decorations add to its inside, for the given style.
Size frameOf(LONG_PTR style) {
    RECT rect{0, 0, 0, 0};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(style), FALSE, 0);
    return sizeOf(rect);
}

} // namespace

std::optional<Size> rootSize() {
    const auto info = monitorInfo();
    if (!info) {
        return std::nullopt;
    }
    return sizeOf(info->rcMonitor);
}

// The room inside a decorated window that fits the work area: the scale is fitted to it.
std::optional<Size> workArea() {
    const auto info = monitorInfo();
    if (!info) {
        return std::nullopt;
    }
    const LONG_PTR style = windowedStyle ? windowedStyle : GetWindowLongPtrW(window(), GWL_STYLE);
    const Size area = sizeOf(info->rcWork);
    const Size frame = frameOf(style);
    if (area.width <= frame.width || area.height <= frame.height) {
        return std::nullopt;
    }
    return Size{area.width - frame.width, area.height - frame.height};
}

void setFullScreen(bool on) {
    HWND w = window();
    const auto info = monitorInfo();
    if (!w || !info) {
        return;
    }
    if (on) {
        if (!windowedStyle) {
            windowedStyle = GetWindowLongPtrW(w, GWL_STYLE);
        }
        SetWindowLongPtrW(w, GWL_STYLE,
                          (windowedStyle & ~(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU |
                                             WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) |
                              WS_POPUP);
        const RECT& monitor = info->rcMonitor;
        SetWindowPos(w, HWND_TOP, monitor.left, monitor.top, monitor.right - monitor.left,
                     monitor.bottom - monitor.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        return;
    }
    if (!windowedStyle) {
        return;
    }
    // The mode was set while the window had no decorations: the inside is the new size, and
    // the decorations go around it.
    RECT inside{};
    GetClientRect(w, &inside);
    SetWindowLongPtrW(w, GWL_STYLE, windowedStyle);
    const Size frame = frameOf(windowedStyle);
    const Size size = sizeOf(inside);
    SetWindowPos(w, nullptr, 0, 0, size.width + frame.width, size.height + frame.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    windowedStyle = 0;
}

bool coversRoot() {
    HWND w = window();
    const auto info = monitorInfo();
    if (!w || !info) {
        return true;
    }
    RECT rect{};
    return GetWindowRect(w, &rect) && EqualRect(&rect, &info->rcMonitor);
}

std::optional<Place> windowPlace() {
    HWND w = window();
    RECT rect{};
    if (!w || !GetWindowRect(w, &rect)) {
        return std::nullopt;
    }
    return Place{rect.left, rect.top};
}

void moveWindow(Place place) {
    if (HWND w = window()) {
        SetWindowPos(w, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

bool enterKeyDown() {
    return window() && (GetAsyncKeyState(VK_RETURN) & 0x8000) != 0;
}

// Play with a gamepad touches no key: tell the system the display is in use, which restarts
// its idle countdown (the screen saver's and the monitor's power-off alike).
void resetScreenSaver() {
    if (window()) {
        SetThreadExecutionState(ES_DISPLAY_REQUIRED);
    }
}

// The library's Windows drivers keep the screen in a surface of their own, reached through
// its line access and blits: the frame goes there through one blit (DisplayMode::present).
std::optional<ScreenImage> screenImage() {
    return std::nullopt;
}

void showScreenArea(int, int, int, int) {}

void takeFocus() {
    if (HWND w = window()) {
        SetForegroundWindow(w);
    }
}

// Windows shows a window when asked, whatever else runs on the desktop.
MapWatch::MapWatch() = default;
MapWatch::~MapWatch() = default;

} // namespace Desktop
