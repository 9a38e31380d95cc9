// Tells whether a line of the game's text shows on an X display, for the end-to-end tests:
//   textprobe X Y R G B TEXT
// draws TEXT (UTF-8) with the library's own font, centred on x 320 of a 640-pixel row as the
// game centres its lines, and compares it with the eight rows of the display from (X, Y):
// a pixel within 12 of the colour (R, G, B) in each channel counts as lit. Prints "same",
// or "differs" with both pictures as rows of '#' and '.', and exits 0 only for "same".
// The game's 16-bit colours reach the display slightly changed, hence the margin.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 640;
constexpr int ROWS = 8;
constexpr int MARGIN = 12;

int channel(unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return mask ? static_cast<int>(((pixel >> shift) & mask) * 255 / mask) : 0;
}

std::vector<std::string> drawn(const char* text) {
    BITMAP* line = create_bitmap_ex(8, WIDTH, ROWS);
    clear_bitmap(line);
    textout_centre_ex(line, font, text, WIDTH / 2, 0, 1, -1);
    std::vector<std::string> rows(ROWS, std::string(WIDTH, '.'));
    for (int y = 0; y < ROWS; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (getpixel(line, x, y) == 1) {
                rows[y][x] = '#';
            }
        }
    }
    destroy_bitmap(line);
    return rows;
}

std::vector<std::string> shown(int left, int top, int r, int g, int b) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "textprobe: no display\n");
        std::exit(2);
    }
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), left, top, WIDTH, ROWS, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "textprobe: the display gave no picture there\n");
        std::exit(2);
    }
    std::vector<std::string> rows(ROWS, std::string(WIDTH, '.'));
    for (int y = 0; y < ROWS; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            if (std::abs(channel(p, image->red_mask) - r) <= MARGIN &&
                std::abs(channel(p, image->green_mask) - g) <= MARGIN &&
                std::abs(channel(p, image->blue_mask) - b) <= MARGIN) {
                rows[y][x] = '#';
            }
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: textprobe X Y R G B TEXT\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "textprobe: the library did not start\n");
        return 2;
    }
    const std::vector<std::string> want = drawn(argv[6]);
    const std::vector<std::string> have =
        shown(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
              std::atoi(argv[5]));
    if (want == have) {
        std::puts("same");
        return 0;
    }
    std::puts("differs; wanted, then shown:");
    for (const std::string& row : want) {
        std::printf("%s\n", row.c_str());
    }
    for (const std::string& row : have) {
        std::printf("%s\n", row.c_str());
    }
    return 1;
}
END_OF_MAIN()
