// Two ways of showing the game's 640x480, 16-bit frame in a window N times its size, for
// scripts/measure_present.sh to compare by CPU time (this program's and the X server's):
//   table  the game's own way: the screen at the desktop's depth, the frame scaled into its
//          X image by FrameScaler (one read and conversion per logical pixel, N x N writes)
//          and sent in one request (the name is from when the scaler converted through a
//          colour table);
//   gl     through AllegroGL: the frame uploaded as a 5-6-5 texture each frame and drawn as
//          one quad with nearest-neighbour sampling, the scaling left to OpenGL.
// 100 frames a second, as the game draws, each a fresh picture (a scrolling pattern and 30
// moving squares), so every upload and every scaled copy is real work.
//   korvash_present_ways table|gl SCALE SECONDS
// Prints "frames F cpu S" (this process's user+system seconds) when done.
#include <allegro.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <thread>

#include <alleggl.h>

#include "shell/desktop.h"
#include "shell/displaymode.h"
#include "shell/gamemanager.h"

namespace {

constexpr int W = GameManager::GAME_WIDTH;
constexpr int H = GameManager::GAME_HEIGHT;

void drawFrame(BITMAP* frame, int n) {
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<uint16_t*>(frame->line[y]);
        for (int x = 0; x < W; ++x) {
            line[x] = static_cast<uint16_t>(((x + n) * 7) ^ (y * 13));
        }
    }
    for (int i = 0; i < 30; ++i) {
        const int x = (i * 97 + n * 3) % (W - 32);
        const int y = (i * 53 + n) % (H - 32);
        rectfill(frame, x, y, x + 31, y + 31, makecol(230, 200, 40));
    }
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool openTable(int scale) {
    return DisplayMode::open({scale, false}) == 0 && Desktop::screenImage().has_value();
}

bool openGl(int scale, GLuint& texture) {
    install_allegro_gl();
    allegro_gl_clear_settings();
    allegro_gl_set(AGL_COLOR_DEPTH, 32);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_WINDOWED, TRUE);
    allegro_gl_set(AGL_REQUIRE, AGL_COLOR_DEPTH | AGL_DOUBLEBUFFER | AGL_WINDOWED);
    if (set_gfx_mode(GFX_OPENGL_WINDOWED, W * scale, H * scale, 0, 0) != 0) {
        return false;
    }
    set_color_depth(16);
    glViewport(0, 0, W * scale, H * scale);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, W, H, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
    return true;
}

void presentGl(BITMAP* frame) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>((frame->line[1] - frame->line[0]) / 2));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, W, H, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, frame->line[0]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(0, 1);
    glEnd();
    allegro_gl_flip();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "table") != 0 && std::strcmp(argv[1], "gl") != 0)) {
        std::fprintf(stderr, "usage: korvash_present_ways table|gl SCALE SECONDS\n");
        return 2;
    }
    const bool gl = std::strcmp(argv[1], "gl") == 0;
    const int scale = std::atoi(argv[2]);
    const int seconds = std::atoi(argv[3]);
    if (allegro_init() != 0) {
        std::fprintf(stderr, "Allegro did not start: %s\n", allegro_error);
        return 1;
    }
    GLuint texture = 0;
    if (!(gl ? openGl(scale, texture) : openTable(scale))) {
        std::fprintf(stderr, "No window: %s\n", allegro_error);
        return 1;
    }
    BITMAP* frame = create_bitmap_ex(16, W, H);
    const double cpuBefore = cpuSeconds();
    const auto period = std::chrono::milliseconds(10);
    auto next = std::chrono::steady_clock::now();
    const int frames = seconds * 100;
    for (int n = 0; n < frames; ++n) {
        drawFrame(frame, n);
        if (gl) {
            presentGl(frame);
        } else {
            DisplayMode::present(frame);
        }
        next += period;
        std::this_thread::sleep_until(next);
    }
    std::printf("frames %d cpu %.3f\n", frames, cpuSeconds() - cpuBefore);
    destroy_bitmap(frame);
    return 0;
}
