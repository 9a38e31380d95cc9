// Reads the pixels of an X display for the end-to-end tests and the README screenshots.
//   screenprobe count X Y W H R G B   prints how many pixels of the rectangle have that colour
//   screenprobe columns X Y W H R G B prints the first and last column (screen x) of the
//                                     rectangle holding that colour, "-1 -1" when none does
//   screenprobe grab FILE.png         writes the top-left 640x480 of the root window as PNG
//   screenprobe sum X Y W H [STEP]    prints a checksum of the rectangle's pixels, or of every
//                                     STEP-th pixel of every STEP-th row from its corner (a
//                                     frame at scale STEP gives the checksum of its 1x pixels)
//   screenprobe close WINDOW          asks the window to close, as a window manager's close
//                                     button does (a WM_DELETE_WINDOW message)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "art/png.h"

namespace {

XImage* capture(Display* d, int x, int y, int w, int h) {
    return XGetImage(d, DefaultRootWindow(d), x, y, w, h, AllPlanes, ZPixmap);
}

void rgbOf(XImage* img, int x, int y, int& r, int& g, int& b) {
    unsigned long p = XGetPixel(img, x, y);
    auto channel = [p](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        unsigned long v = (p >> shift) & mask;
        return mask ? static_cast<int>(v * 255 / mask) : 0;
    };
    r = channel(img->red_mask);
    g = channel(img->green_mask);
    b = channel(img->blue_mask);
}

} // namespace

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "screenprobe: cannot open display\n");
        return 2;
    }
    const bool count = argc == 9 && std::strcmp(argv[1], "count") == 0;
    const bool columns = argc == 9 && std::strcmp(argv[1], "columns") == 0;
    if (count || columns) {
        int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]),
            h = std::atoi(argv[5]);
        int wr = std::atoi(argv[6]), wg = std::atoi(argv[7]), wb = std::atoi(argv[8]);
        XImage* img = capture(d, x, y, w, h);
        if (!img) {
            return 2;
        }
        long n = 0;
        int first = -1;
        int last = -1;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                int r, g, b;
                rgbOf(img, i, j, r, g, b);
                // 16-bit colour loses the low bits; compare within that precision.
                if (std::abs(r - wr) < 9 && std::abs(g - wg) < 5 && std::abs(b - wb) < 9) {
                    ++n;
                    first = first < 0 || x + i < first ? x + i : first;
                    last = x + i > last ? x + i : last;
                }
            }
        }
        if (count) {
            std::printf("%ld\n", n);
        } else {
            std::printf("%d %d\n", first, last);
        }
        XDestroyImage(img);
        XCloseDisplay(d);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "grab") == 0) {
        XImage* img = capture(d, 0, 0, 640, 480);
        if (!img) {
            return 2;
        }
        std::vector<art::Pixel> pixels;
        pixels.reserve(640 * 480);
        for (int j = 0; j < 480; ++j) {
            for (int i = 0; i < 640; ++i) {
                int r, g, b;
                rgbOf(img, i, j, r, g, b);
                pixels.push_back(
                    {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
            }
        }
        const bool written = art::writePng(argv[2], 640, 480, pixels);
        XDestroyImage(img);
        XCloseDisplay(d);
        return written ? 0 : 2;
    }
    if ((argc == 6 || argc == 7) && std::strcmp(argv[1], "sum") == 0) {
        const int w = std::atoi(argv[4]), h = std::atoi(argv[5]);
        const int step = argc == 7 ? std::atoi(argv[6]) : 1;
        if (step < 1) {
            return 2;
        }
        XImage* img = capture(d, std::atoi(argv[2]), std::atoi(argv[3]), w, h);
        if (!img) {
            return 2;
        }
        unsigned long long sum = 1469598103934665603ull; // FNV-1a over the pixel values
        for (int j = 0; j < h; j += step) {
            for (int i = 0; i < w; i += step) {
                sum = (sum ^ XGetPixel(img, i, j)) * 1099511628211ull;
            }
        }
        std::printf("%016llx\n", sum);
        XDestroyImage(img);
        XCloseDisplay(d);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        const Window window = std::strtoul(argv[2], nullptr, 0);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        const Status sent = XSendEvent(d, window, False, NoEventMask, &event);
        XCloseDisplay(d);
        return sent ? 0 : 2;
    }
    std::fprintf(stderr, "usage: screenprobe count|columns X Y W H R G B | grab FILE.png | "
                         "sum X Y W H [STEP] | close WINDOW\n");
    return 2;
}
