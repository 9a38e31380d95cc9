// The floor for the game's frame cost: the least a game of this size does, at the game's
// rate, depth and size. 100 times a second it clears a back buffer, draws a full-screen
// picture and 30 masked sprites into it and copies the frame to the screen; nothing else.
// scripts/measure_cpu.sh --compare runs it beside the game and compares their CPU use.
//   korvash_bare_loop [seconds]   (Escape ends it too; without seconds it runs until then)
#include <allegro.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "shell/gamemanager.h"

namespace {

std::atomic<int> owed{0};

void tick() {
    owed.fetch_add(1);
    owed.notify_one();
}
END_OF_FUNCTION(tick)

constexpr int SPRITES = 30;
constexpr int SPRITE_SIZE = 32;

// A picture with no pixel of the mask colour, drawn with a plain copy as the game draws
// its background.
BITMAP* makePicture() {
    BITMAP* picture = create_bitmap(GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            putpixel(picture, x, y, makecol((x * 3) & 0xF0, (y * 5) & 0xF0, 96));
        }
    }
    return picture;
}

// A round sprite on the mask colour, drawn masked as the game draws its sprites.
BITMAP* makeSprite() {
    BITMAP* sprite = create_bitmap(SPRITE_SIZE, SPRITE_SIZE);
    clear_to_color(sprite, bitmap_mask_color(sprite));
    circlefill(sprite, SPRITE_SIZE / 2, SPRITE_SIZE / 2, SPRITE_SIZE / 2 - 2,
               makecol(230, 200, 40));
    return sprite;
}

} // namespace

int main(int argc, char** argv) {
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (allegro_init() != 0) {
        std::fprintf(stderr, "Allegro did not start: %s\n", allegro_error);
        return 1;
    }
    install_keyboard();
    install_timer();
    set_color_depth(GameManager::COLOR_DEPTH);
    if (set_gfx_mode(GFX_AUTODETECT, GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT, 0, 0) !=
        0) {
        std::fprintf(stderr, "No graphics mode: %s\n", allegro_error);
        return 1;
    }
    set_window_title("Korvash bare loop");
    LOCK_FUNCTION(tick);
    install_int_ex(tick, BPS_TO_TIMER(100));

    BITMAP* buffer = create_bitmap(GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT);
    BITMAP* picture = makePicture();
    BITMAP* sprite = makeSprite();
    long frames = 0;
    while (!key[KEY_ESC] && (seconds <= 0 || frames < seconds * 100)) {
        int now = owed.load();
        while (now <= 0) {
            owed.wait(now);
            now = owed.load();
        }
        while (owed.load() > 0) {
            clear_bitmap(buffer);
            blit(picture, buffer, 0, 0, 0, 0, picture->w, picture->h);
            for (int i = 0; i < SPRITES; ++i) {
                const int x = (i * 97 + static_cast<int>(frames) * (1 + i % 3)) % buffer->w;
                const int y = 30 + (i * 53) % (buffer->h - 60);
                draw_sprite(buffer, sprite, x, y);
            }
            acquire_screen();
            blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
            release_screen();
            owed.fetch_sub(1);
            ++frames;
        }
    }
    destroy_bitmap(sprite);
    destroy_bitmap(picture);
    destroy_bitmap(buffer);
    allegro_exit();
    return 0;
}
END_OF_MAIN()
