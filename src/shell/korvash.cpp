#include <allegro.h>
#include <cstdio>

#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/message.h"
#include "shell/signals.h"
#include "shell/soundsettings.h"
#include "states/titlestate.h"

namespace {

// 0 on success, -1 when the library cannot start or the graphics mode is refused.
int initAllegro() {
    if (allegro_init() != 0) {
        // Without a working system driver (no X display, for one) nothing later can run:
        // the timer and keyboard would crash, and there is no window for a message box.
        std::fprintf(stderr, "Korvash cannot start: the Allegro library failed to initialise: %s\n",
                     allegro_error[0] ? allegro_error : "no system driver available");
        return -1;
    }
    install_keyboard();
    install_timer();
    set_color_depth(GameManager::COLOR_DEPTH);
    if (set_gfx_mode(GFX_AUTODETECT, GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT, 0, 0) !=
        0) {
        Message::show("Graphics Mode Could Not Be Set!: %s", allegro_error);
        return -1;
    }
    set_window_title("Korvash");
    SoundSettings::apply();
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
        Message::show("Sound Error: %s", allegro_error);
    }
    set_volume(255, 255);
    install_int_ex(GameTimer::incrementGameTicker, BPS_TO_TIMER(100));
    return 0;
}

void deinitAllegro() {
    allegro_exit();
}

} // namespace

int main(int, char**) {
    Signals::install();
    if (initAllegro() == -1) {
        return -1;
    }
    GameManager::initialize();

    GameStateManager::pushState(TitleState::getInstance());
    GameStateManager::getCurrentState()->init();
    GameStateManager::getCurrentState()->run();
    GameStateManager::popState();

    deinitAllegro();
    // Ended by a signal: the conventional status for it, after a clean shutdown.
    return Signals::received() != 0 ? 128 + Signals::received() : 0;
}
END_OF_MAIN()
