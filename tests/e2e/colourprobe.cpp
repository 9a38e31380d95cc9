// Shows all 65,536 16-bit colours in a window of the library and prints the display's pixel
// for each, one line per colour ("COLOUR RRGGBB"), for the end-to-end colour test.
//   colourprobe today    a 16-bit window, the frame copied with the library's blit
//   colourprobe scaled   a window at the display's depth, the frame drawn by FrameScaler
#include <allegro.h>
#include <cstdio>
#include <cstring>
#include <xalleg.h>

#include "shell/framescaler.h"

int main(int argc, char** argv) {
    const bool scaled = argc == 2 && std::strcmp(argv[1], "scaled") == 0;
    if (argc != 2 || (!scaled && std::strcmp(argv[1], "today") != 0)) {
        std::fprintf(stderr, "usage: colourprobe today|scaled\n");
        return 2;
    }
    if (allegro_init() != 0) {
        return 2;
    }
    install_timer();
    set_color_depth(scaled ? desktop_color_depth() : 16);
    if (set_gfx_mode(GFX_XWINDOWS, 640, 480, 0, 0) != 0) {
        std::fprintf(stderr, "colourprobe: %s\n", allegro_error);
        return 2;
    }
    set_color_depth(16);
    if (scaled) {
        // As the game sets it after opening its screen.
        _rgb_r_shift_16 = 11;
        _rgb_g_shift_16 = 5;
        _rgb_b_shift_16 = 0;
    }
    BITMAP* frame = create_bitmap(640, 480);
    clear_bitmap(frame);
    // The game draws some things with plain pixel values: pixel value c at (c % 256, c / 256)
    // must show the same colour both ways.
    for (int c = 0; c < 65536; ++c) {
        putpixel(frame, c % 256, c / 256, c);
    }
    acquire_screen();
    if (scaled) {
        FrameScaler::draw(frame, screen, 0, 0, 1,
                          FrameScaler::colourTable(bitmap_color_depth(screen)));
    } else {
        blit(frame, screen, 0, 0, 0, 0, 640, 480);
    }
    release_screen();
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
