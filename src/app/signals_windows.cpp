#include "app/signals.h"

#include <allegro.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <winalleg.h> // windows.h, after the library's BITMAP

#include "shell/gamemanager.h"
#include "shell/gametimer.h"

// Windows has no SIGINT or SIGTERM for a console program: Ctrl+C, Ctrl+Break and closing the
// console window reach it as console control events, each on a thread of its own that the
// system starts for the handler. Ctrl+C and Ctrl+Break count as SIGINT, a closed console as
// SIGTERM, so the program ends with the status it has on Linux.
namespace Signals {
namespace {

std::atomic<int> receivedSignal{0};
std::atomic<bool> saved{false};

// A second Ctrl+C while the game shuts down waits for the save, up to 2 s, as on Linux.
constexpr DWORD SECOND_SIGNAL_WAIT_MS = 2000;

// The library's message box (allegro_message) is a dialog of the program's own: closing it
// lets the main thread on to the loops, which see the close request.
void closeMessageBoxes() {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"#32770", nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId()) {
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    int signal = 0;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        signal = SIGINT;
        break;
    case CTRL_CLOSE_EVENT:
        signal = SIGTERM;
        break;
    default:
        return FALSE; // log-off and shut-down: the system's default
    }
    int first = 0;
    if (!receivedSignal.compare_exchange_strong(first, signal)) {
        constexpr DWORD STEP_MS = 10;
        for (DWORD waited = 0; waited < SECOND_SIGNAL_WAIT_MS && !saved.load(); waited += STEP_MS) {
            Sleep(STEP_MS);
        }
        std::_Exit(128 + first);
    }
    GameManager::requestClose();
    closeMessageBoxes();
    // Wakes a loop asleep between ticks.
    GameTimer::incrementGameTicker();
    if (event == CTRL_CLOSE_EVENT) {
        // The system ends the process when this returns; the main thread has until then
        // (the system allows 5 s) to shut the game down and save a recording.
        Sleep(4000);
    }
    return TRUE;
}

} // namespace

// A program started from one that ignored Ctrl+C ignores it too, as an inherited SIG_IGN on
// Linux: taken back first, so that Ctrl+C reaches the handler.
void install() {
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

int received() {
    return receivedSignal.load();
}

void savedAll() {
    saved = true;
}

} // namespace Signals
