// Shows all 65,536 16-bit colours in a window of the library and prints the display's pixel
// for each, one line per colour ("COLOUR PIXEL", the pixel in hexadecimal), for the
// end-to-end colour tests.
//   colourprobe today      a 16-bit window, the frame copied with the library's blit
//   colourprobe scaled     the game's window at the display's depth, the frame presented as
//                          the game presents it (DisplayMode::present)
//   colourprobe reference  the game's window; prints the colour table the frame was first
//                          converted through, at the screen's depth, instead of the display's
#include <allegro.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include <xalleg.h>

#include "shell/displaymode.h"
#include "support/colourtable.h"

int main(int argc, char** argv) {
    const char* const way = argc == 2 ? argv[1] : "";
    const bool today = std::strcmp(way, "today") == 0;
    const bool reference = std::strcmp(way, "reference") == 0;
    if (!today && !reference && std::strcmp(way, "scaled") != 0) {
        std::fprintf(stderr, "usage: colourprobe today|scaled|reference\n");
        return 2;
    }
    if (allegro_init() != 0) {
        return 2;
    }
    install_timer();
    if (today) {
        set_color_depth(16);
        if (set_gfx_mode(GFX_XWINDOWS, 640, 480, 0, 0) != 0) {
            std::fprintf(stderr, "colourprobe: %s\n", allegro_error);
            return 2;
        }
    } else if (DisplayMode::open({1, false}) != 0) {
        std::fprintf(stderr, "colourprobe: %s\n", allegro_error);
        return 2;
    }
    if (reference) {
        const std::vector<uint32_t> table = Reference::colourTable(bitmap_color_depth(screen));
        for (int c = 0; c < 65536; ++c) {
            std::printf("%d %06lx\n", c, static_cast<unsigned long>(table[c]) & 0xffffff);
        }
        return 0;
    }
    BITMAP* frame = create_bitmap_ex(16, 640, 480);
    clear_bitmap(frame);
    // The game draws some things with plain pixel values: pixel value c at (c % 256, c / 256)
    // must show the same colour both ways.
    for (int c = 0; c < 65536; ++c) {
        putpixel(frame, c % 256, c / 256, c);
    }
    if (today) {
        acquire_screen();
        blit(frame, screen, 0, 0, 0, 0, 640, 480);
        release_screen();
    } else {
        DisplayMode::present(frame);
    }
    XLOCK();
    XSync(_xwin.display, False);
    XImage* image = XGetImage(_xwin.display, _xwin.window, 0, 0, 256, 256, AllPlanes, ZPixmap);
    XUNLOCK();
    if (!image) {
        return 2;
    }
    for (int c = 0; c < 65536; ++c) {
        std::printf("%d %06lx\n", c, XGetPixel(image, c % 256, c / 256) & 0xffffff);
    }
    XDestroyImage(image);
    destroy_bitmap(frame);
    return 0;
}
END_OF_MAIN()
