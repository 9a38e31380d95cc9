#include <allegro.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/attract.h"
#include "app/commandline.h"
#include "app/halloffamekeeper.h"
#include "app/recorder.h"
#include "app/replayfile.h"
#include "app/replayplay.h"
#include "app/scores.h"
#include "app/settings.h"
#include "app/signals.h"
#include "app/soundsettings.h"
#include "app/verify.h"
#include "shell/console.h"
#include "shell/displaymode.h"
#include "shell/filepath.h"
#include "shell/gamemanager.h"
#include "shell/gamepad.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/keyplaces.h"
#include "shell/message.h"
#include "shell/userfolder.h"
#include "states/playstate.h"
#include "states/titlestate.h"
#include "world/stagetable.h"

#ifdef ALLEGRO_WITH_XWINDOWS
#include <allegro/platform/aintunix.h>
#include <unistd.h>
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

// The exit status when the display goes away under the game.
constexpr int DISPLAY_LOST_STATUS = 1;

#ifdef ALLEGRO_WITH_XWINDOWS
XErrorHandler defaultXErrorHandler = nullptr;
std::atomic<bool> windowGone{false}; // set and read from whichever thread Xlib reports in

// A window destroyed under the game (`xdotool windowclose` does that, bypassing the close
// button) makes every later request on it fail; Xlib's default handler would end the
// process with status 1 on the first. Take it as a close instead, and let the library's
// shut-down fail quietly on what is left of the window. Other errors are Xlib's.
int onXError(Display* display, XErrorEvent* error) {
    if (display != _xwin.display) {
        // A connection of the game's own beside the library's (Desktop::MapWatch): its
        // requests may fail on a window that went meanwhile, harmlessly.
        return 0;
    }
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        windowGone = true;
        GameManager::requestClose();
    }
    if (windowGone) {
        return 0;
    }
    return defaultXErrorHandler ? defaultXErrorHandler(display, error) : 0;
}

// The X display's name, kept at start: nothing may call into Xlib once the display is lost.
std::string displayName() {
    const char* name = std::getenv("DISPLAY");
    return name ? name : "";
}
const std::string xDisplay = displayName();

// The X server went away (a log-out, a crashed server). Xlib ends the process when this
// returns, and the library's exit handlers would then wait forever on its lock or touch
// what is gone: the game in progress is saved here, on whichever thread noticed, and the
// process ends at once. A second thread that notices too waits for the first to end it.
int onXIOError(Display*) {
    static std::atomic<bool> noticed{false};
    if (noticed.exchange(true)) {
        for (;;) {
            pause();
        }
    }
    ReplaySession::Recorder::finishActive();
    std::fprintf(stderr, "korvash: the connection to the X display \"%s\" was lost\n",
                 xDisplay.c_str());
    _exit(DISPLAY_LOST_STATUS);
}

// Why the library found no system driver, in the words of X: DISPLAY unset, or naming a
// display that cannot be opened; empty when the display opens (the fault is elsewhere).
std::string whyNoDisplay() {
    if (xDisplay.empty()) {
        return "no X display: DISPLAY is not set";
    }
    Display* display = XOpenDisplay(nullptr);
    if (display) {
        XCloseDisplay(display);
        return "";
    }
    return "the X display \"" + xDisplay + "\" (DISPLAY) cannot be opened";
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

// 0 on success, -1 when the library cannot start or the graphics mode is refused. The
// player's settings are read once the library has read allegro.cfg, whose defaults they
// override; the command line's window options override both. Without `withSound` the sound
// is not started: a game that cannot start says only why.
int initAllegro(const CommandLine& line, Settings::Values& settings, bool withSound) {
    std::string noDisplay;
#ifdef ALLEGRO_WITH_XWINDOWS
    allegro_icon = const_cast<char**>(korvash_icon_xpm);
    XSetIOErrorHandler(onXIOError);
#endif
    if (allegro_init() != 0) {
#ifdef ALLEGRO_WITH_XWINDOWS
        noDisplay = whyNoDisplay();
#endif
        // Without a working system driver (no X display, for one) nothing later can run:
        // the timer and keyboard would crash, and there is no window for a message box.
        const char* library = allegro_error[0] ? allegro_error : "no system driver available";
        if (noDisplay.empty()) {
            std::fprintf(stderr,
                         "Korvash cannot start: the Allegro library failed to initialise: %s\n",
                         library);
        } else {
            std::fprintf(stderr, "Korvash cannot start: %s (the Allegro library: %s)\n",
                         noDisplay.c_str(), library);
        }
        return -1;
    }
    std::string settingsPath;
    settings = Settings::load(settingsPath);
    Input::setBindings(settings.keys);
    KeyPlaces::install();
    install_keyboard();
    install_timer();
    Gamepad::install();
#ifdef ALLEGRO_WITH_XWINDOWS
    defaultXErrorHandler = XSetErrorHandler(onXError);
#endif
    const DisplayMode::Request display{line.scale != 0 ? line.scale : settings.scale,
                                       line.windowGiven ? line.fullScreen : settings.fullScreen};
    if (DisplayMode::open(display) != 0) {
        Message::show("Graphics Mode Could Not Be Set!: %s", allegro_error);
        return -1;
    }
    set_window_title("Korvash");
    nameWindow();
    set_close_button_callback(closeButton);
    // Keep running in the background, so that play can pause itself when the window loses
    // the focus instead of the library freezing the whole program.
    if (set_display_switch_mode(SWITCH_BACKGROUND) == 0) {
        set_display_switch_callback(SWITCH_OUT, switchedOut);
    }
    if (!withSound) {
        return 0;
    }
    SoundSettings::apply();
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
        Message::show("Sound Error: %s", allegro_error);
    }
    // Every effect is played at 255 and every song as it is written: the settings' volumes
    // are the mixer's two channels, digital for the effects and MIDI for the music.
    set_volume(settings.effectsVolume, settings.musicVolume);
    install_int_ex(GameTimer::incrementGameTicker, BPS_TO_TIMER(100));
    return 0;
}

void deinitAllegro() {
    allegro_exit();
}

// Memory ran out in the middle of a tick (a recording of millions of ticks under a limit):
// said like any other refusal, and the process ends at once, as the game and the library
// are left halfway through what they were doing and their shut-down would touch it.
[[noreturn]] void outOfMemory(const std::string& file) {
    std::fprintf(stderr, "korvash: %s: not enough memory to play it\n", file.c_str());
    std::fflush(nullptr);
    std::_Exit(2);
}

int verifyReporting(const CommandLine& line) {
    try {
        return ReplaySession::verify(line, stdout, stderr);
    } catch (const std::bad_alloc&) {
        outOfMemory(line.file);
    }
}

} // namespace

int main(int argc, char** argv) {
    Console::attach();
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
        return verifyReporting(line);
    }

    // The player's hall of fame, read and checked before a window opens.
    std::string noDataFolder;
    const HallOfFame::Store hallOfFame(UserFolder::data(noDataFolder));
    if (line.mode == CommandLine::SCORES || line.mode == CommandLine::REPLAY_BEST) {
        if (!missingData.empty() || !noDataFolder.empty()) {
            std::fprintf(stderr, "korvash: %s\n",
                         !missingData.empty() ? missingData.c_str() : noDataFolder.c_str());
            return 2;
        }
    }
    if (line.mode == CommandLine::SCORES) {
        return HallOfFame::printScores(hallOfFame, stdout, stderr);
    }

    // A recording to watch is checked before a window opens for it.
    Replay::Game replay;
    if (line.mode == CommandLine::REPLAY && missingData.empty() &&
        !ReplaySession::loadReporting(line.file, replay, stderr)) {
        return 2;
    }
    if (line.mode == CommandLine::REPLAY_BEST &&
        !HallOfFame::bestGame(hallOfFame, line.place, replay, stderr)) {
        return 2;
    }
    // Every game of the player's is recorded in memory, for the hall of fame; --record saves
    // it to its file as well. Replays are nobody's games.
    std::unique_ptr<ReplaySession::Recorder> recorder;
    std::unique_ptr<HallOfFame::Keeper> keeper;
    if ((line.mode == CommandLine::PLAY || line.mode == CommandLine::RECORD) &&
        missingData.empty()) {
        recorder = std::make_unique<ReplaySession::Recorder>(
            line.mode == CommandLine::RECORD ? line.file : "");
        keeper = std::make_unique<HallOfFame::Keeper>(
            hallOfFame.folder(), noDataFolder,
            line.pilot.empty() ? HallOfFame::loginName() : line.pilot, *recorder, stderr);
        HallOfFame::Table table = keeper->table();
        HallOfFame::checkBeforeWindow(hallOfFame, table, stderr);
        keeper->reread();
    }

    Settings::Values settings;
    if (initAllegro(line, settings, missingData.empty()) == -1) {
        return -1;
    }
    if (!missingData.empty()) {
        // Started by a double click there is no console to read: the box says it (and what
        // goes to stderr then would only say it again at exit).
        if (!Console::stderrKept()) {
            std::fprintf(stderr, "Korvash cannot start: %s\n", missingData.c_str());
        }
        Message::show("Korvash cannot start: %s", missingData.c_str());
        deinitAllegro();
        return -1;
    }
    GameManager::initialize();

    if (line.mode == CommandLine::REPLAY || line.mode == CommandLine::REPLAY_BEST) {
        try {
            ReplaySession::playInWindow(replay);
        } catch (const std::bad_alloc&) {
            outOfMemory(line.mode == CommandLine::REPLAY ? line.file
                                                         : "place " + std::to_string(line.place));
        }
    } else {
        // The recorder and the hall of fame hear of every game through the play state's
        // announcements: the title starts plain games.
        TitleState* title = TitleState::getInstance();
        title->setHallOfFame([&keeper] { return HallOfFame::bestLine(keeper->table()); },
                             [&keeper] { return Attract::run(*keeper); },
                             TitleState::attractIdleTicks());
        GameStateManager::pushState(title);
        GameStateManager::getCurrentState()->init();
        GameStateManager::getCurrentState()->run();
        GameStateManager::popState();
    }

    keeper.reset();
    recorder.reset();
    if (line.saveSettings) {
        const std::optional<int> scale =
            line.scale != 0 ? std::optional<int>(line.scale) : std::nullopt;
        std::string path;
        const std::string why = Settings::save(settings, scale, DisplayMode::isFullScreen(), path);
        if (why.empty()) {
            std::fprintf(stderr, "korvash: the settings are saved in %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "korvash: --save-settings saved nothing: %s\n", why.c_str());
        }
    }
    // Every file of the player's is written by now: a second signal may end the process.
    Signals::savedAll();
    deinitAllegro();
    // Ended by a signal: the conventional status for it, after a clean shutdown.
    return Signals::received() != 0 ? 128 + Signals::received() : 0;
}
END_OF_MAIN()
