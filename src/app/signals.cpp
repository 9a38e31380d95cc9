#include "app/signals.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <pthread.h>
#include <string>
#include <sys/types.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "shell/gamemanager.h"
#include "shell/gametimer.h"

namespace Signals {
namespace {

std::atomic<int> receivedSignal{0};
std::atomic<bool> saved{false};

// A second signal while the game shuts down: the player wants out, but the game in progress
// is still saved. The shut-down takes milliseconds; after SECOND_SIGNAL_WAIT_MS the process
// ends all the same, with the first signal's status.
constexpr int SECOND_SIGNAL_WAIT_MS = 2000;

[[noreturn]] void endAfterSave(int first) {
    constexpr int STEP_MS = 10;
    for (int waited = 0; waited < SECOND_SIGNAL_WAIT_MS && !saved.load(); waited += STEP_MS) {
        std::this_thread::sleep_for(std::chrono::milliseconds(STEP_MS));
    }
    _exit(128 + first);
}

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

// Children (the message box the library runs as a program) start with the signals open.
void unblockInChild() {
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// Ends this process's own children that show a message box.
void closeMessageBoxes() {
    const std::string self = std::to_string(getpid());
    DIR* proc = opendir("/proc");
    if (!proc) {
        return;
    }
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        // atoi gives 0 for the entries of /proc that are not processes.
        if (pid <= 0) {
            continue;
        }
        // /proc/PID/stat: "pid (name) state ppid ..."; the name may hold spaces.
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t open = line.find('(');
        // The last ')' ends the name, which may hold one itself: "12 (a) b) S 7" names "a) b".
        const std::size_t close = line.rfind(')');
        // A process that ended since readdir leaves the line empty and is passed over here.
        if (open == std::string::npos || close == std::string::npos || close < open) {
            continue;
        }
        const std::string name = line.substr(open + 1, close - open - 1);
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2) {
            continue;
        }
        if (std::to_string(parent) == self && name == "xmessage") {
            kill(pid, SIGTERM);
        }
    }
    closedir(proc);
}

void watch() {
    const sigset_t set = endingSignals();
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) {
            continue;
        }
        int first = 0;
        if (!receivedSignal.compare_exchange_strong(first, signal)) {
            endAfterSave(first);
        }
        GameManager::requestClose();
        closeMessageBoxes();
        // Wakes a loop asleep between ticks.
        GameTimer::incrementGameTicker();
    }
}

} // namespace

void install() {
    const sigset_t set = endingSignals();
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, SIG_DFL);
    }
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    pthread_atfork(nullptr, nullptr, unblockInChild);
    try {
        std::thread(watch).detach();
    } catch (const std::system_error&) {
        // No thread to be had (a tight memory limit): the signals end the process as they
        // would without the game's handling, rather than not at all.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
}

int received() {
    return receivedSignal.load();
}

void savedAll() {
    saved = true;
}

} // namespace Signals
