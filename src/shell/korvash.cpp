#include <allegro.h>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/recorder.h"
#include "app/replayfile.h"
#include "app/replayplay.h"
#include "app/signals.h"
#include "app/soundsettings.h"
#include "app/verify.h"
#include "shell/displaymode.h"
#include "shell/filepath.h"
#include "shell/gamemanager.h"
#include "shell/gamepad.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/message.h"
#include "states/creditstate.h"
#include "states/playstate.h"
#include "states/titlestate.h"
#include "world/stagetable.h"

#ifdef ALLEGRO_WITH_XWINDOWS
#include <allegro/platform/aintunix.h>
#include <xalleg.h>

#include "korvash_icon.h" // drawn from the ship by the asset tools at build time

extern "C" {
extern void* allegro_icon; // the X11 driver gives the window this picture (XPM data)
}
#endif

namespace {

// The window's identity for the window manager: its icon (taken when the window is created)
// and the name and class hint, which otherwise say the library's default. The library puts
// the hint on its drawing window only; the window manager reads the one around it.
void nameWindow() {
#ifdef ALLEGRO_WITH_XWINDOWS
    xwin_set_window_name("korvash", "Korvash");
    XLOCK();
    if (_xwin.display && _xwin.wm_window != None) {
        char name[] = "korvash";
        char group[] = "Korvash";
        XClassHint hint{name, group};
        XSetClassHint(_xwin.display, _xwin.wm_window, &hint);
        XFlush(_xwin.display);
    }
    XUNLOCK();
#endif
}

#ifdef ALLEGRO_WITH_XWINDOWS
XErrorHandler defaultXErrorHandler = nullptr;
std::atomic<bool> windowGone{false}; // set and read from whichever thread Xlib reports in

// A window destroyed under the game (`xdotool windowclose` does that, bypassing the close
// button) makes every later request on it fail; Xlib's default handler would end the
// process with status 1 on the first. Take it as a close instead, and let the library's
// shut-down fail quietly on what is left of the window. Other errors are Xlib's.
int onXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        windowGone = true;
        GameManager::requestClose();
    }
    if (windowGone) {
        return 0;
    }
    return defaultXErrorHandler ? defaultXErrorHandler(display, error) : 0;
}
#endif

// Only flags for the loops to read: the library calls these from its own thread.
void closeButton() {
    GameManager::requestClose();
}

void switchedOut() {
    // Alt+Enter moves the focus between windows too; only a loss the player caused pauses.
    if (!DisplayMode::focusLossFromSwitch()) {
        Input::noteFocusLost();
    }
}

// 0 on success, -1 when the library cannot start or the graphics mode is refused.
int initAllegro(const DisplayMode::Request& display) {
#ifdef ALLEGRO_WITH_XWINDOWS
    allegro_icon = const_cast<char**>(korvash_icon_xpm);
#endif
    if (allegro_init() != 0) {
        // Without a working system driver (no X display, for one) nothing later can run:
        // the timer and keyboard would crash, and there is no window for a message box.
        std::fprintf(stderr, "Korvash cannot start: the Allegro library failed to initialise: %s\n",
                     allegro_error[0] ? allegro_error : "no system driver available");
        return -1;
    }
    install_keyboard();
    install_timer();
    Gamepad::install();
    if (DisplayMode::open(display) != 0) {
        Message::show("Graphics Mode Could Not Be Set!: %s", allegro_error);
        return -1;
    }
    set_window_title("Korvash");
    nameWindow();
    set_close_button_callback(closeButton);
#ifdef ALLEGRO_WITH_XWINDOWS
    defaultXErrorHandler = XSetErrorHandler(onXError);
#endif
    // Keep running in the background, so that play can pause itself when the window loses
    // the focus instead of the library freezing the whole program.
    if (set_display_switch_mode(SWITCH_BACKGROUND) == 0) {
        set_display_switch_callback(SWITCH_OUT, switchedOut);
    }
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

int main(int argc, char** argv) {
    Signals::install();
    CommandLine line;
    const std::string error = CommandLine::parse(FilePath::arguments(argc, argv), line);
    if (!error.empty()) {
        std::fprintf(stderr, "korvash: %s\n%s", error.c_str(), CommandLine::USAGE);
        return 2;
    }
    if (line.mode == CommandLine::HELP) {
        std::fputs(CommandLine::USAGE, stdout);
        return 0;
    }
    const std::string missingData =
        FilePath::enterDataFolder(line.file, StageTable::STAGES[0].levelFile);
    if (line.mode == CommandLine::VERIFY) {
        if (!missingData.empty()) {
            std::fprintf(stderr, "korvash: %s\n", missingData.c_str());
            return 2;
        }
        return ReplaySession::verify(line, stdout, stderr);
    }

    // A recording to watch is checked before a window opens for it.
    Replay::Game replay;
    if (line.mode == CommandLine::REPLAY && missingData.empty() &&
        !ReplaySession::loadReporting(line.file, replay, stderr)) {
        return 2;
    }
    std::unique_ptr<ReplaySession::Recorder> recorder;
    if (line.mode == CommandLine::RECORD) {
        recorder = std::make_unique<ReplaySession::Recorder>(line.file);
    }

    if (initAllegro({line.scale, line.fullScreen}) == -1) {
        return -1;
    }
    if (!missingData.empty()) {
        // Started by a double click there is no console to read: the box says it.
        std::fprintf(stderr, "Korvash cannot start: %s\n", missingData.c_str());
        Message::show("Korvash cannot start: %s", missingData.c_str());
        deinitAllegro();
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
    // Ended by a signal: the conventional status for it, after a clean shutdown.
    return Signals::received() != 0 ? 128 + Signals::received() : 0;
}
END_OF_MAIN()
