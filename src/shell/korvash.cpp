#include <allegro.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "shell/commandline.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/message.h"
#include "shell/replaysession.h"
#include "states/creditstate.h"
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

int main(int argc, char** argv) {
    CommandLine line;
    const std::string error =
        CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), line);
    if (!error.empty()) {
        std::fprintf(stderr, "korvash: %s\n%s", error.c_str(), CommandLine::USAGE);
        return 2;
    }
    if (line.mode == CommandLine::HELP) {
        std::fputs(CommandLine::USAGE, stdout);
        return 0;
    }
    if (line.mode == CommandLine::VERIFY) {
        return ReplaySession::verify(line, stdout, stderr);
    }

    // A recording to watch is checked before a window opens for it.
    Replay::Game replay;
    if (line.mode == CommandLine::REPLAY) {
        std::string warning;
        const std::string loadError = ReplaySession::load(line.file, replay, warning);
        if (!loadError.empty()) {
            std::fprintf(stderr, "korvash: %s: %s\n", line.file.c_str(), loadError.c_str());
            return 2;
        }
        if (!warning.empty()) {
            std::fprintf(stderr, "korvash: %s: %s\n", line.file.c_str(), warning.c_str());
        }
    }
    std::unique_ptr<ReplaySession::Recorder> recorder;
    if (line.mode == CommandLine::RECORD) {
        recorder = std::make_unique<ReplaySession::Recorder>(line.file);
    }

    if (initAllegro() == -1) {
        return -1;
    }
    GameManager::initialize();

    if (line.mode == CommandLine::REPLAY) {
        ReplaySession::playInWindow(replay);
    } else {
        TitleState* title = TitleState::getInstance();
        if (recorder) {
            title->setNestedStates([] { return CreditState::getInstance(); },
                                   [&recorder] { return recorder->newGame(); });
        }
        GameStateManager::pushState(title);
        GameStateManager::getCurrentState()->init();
        GameStateManager::getCurrentState()->run();
        GameStateManager::popState();
    }

    recorder.reset();
    deinitAllegro();
    return 0;
}
END_OF_MAIN()
