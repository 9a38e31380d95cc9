#include "app/recorder.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "app/replayfile.h"
#include "shell/input.h"
#include "world/gamerandom.h"

namespace ReplaySession {

namespace {

// Ticks of room the recording starts with: ten minutes of play, 60 KB.
constexpr std::size_t INITIAL_TICKS = 60'000;

// The recorder whose game is saved if the process exits during it.
Recorder* activeRecorder = nullptr;
// Held while a tick's keys are added and while the game is saved: the save when the display
// is lost runs on whichever thread Xlib reports the loss in.
std::recursive_mutex recordingLock;

void saveAtExit() {
    Recorder::finishActive();
}

} // namespace

Recorder::Recorder(std::string file) : path(std::move(file)) {
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(saveAtExit);
        atExitRegistered = true;
    }
    activeRecorder = this;
    PlayEvents::subscribe(this);
    const std::string reason = path.empty() ? "" : unwritableReason(path);
    if (!reason.empty()) {
        std::fprintf(stderr, "korvash: %s cannot be written (%s): games will not be saved\n",
                     path.c_str(), reason.c_str());
    }
}

Recorder::~Recorder() {
    PlayEvents::unsubscribe(this);
    if (recording) {
        finish();
    }
    if (activeRecorder == this) {
        activeRecorder = nullptr;
    }
}

// A recording played back is not a game of this session.
void Recorder::gameStarted(const PlayEvents::GameStart& start) {
    if (!start.replay) {
        begin();
    }
}

void Recorder::gameEnded(const PlayEvents::GameEnd& end) {
    if (!end.replay) {
        finish();
    }
}

void Recorder::begin() {
    current = Replay::Game{};
    current.gameVersion = gameVersion();
    current.dataHash = Replay::hashDataFiles(dataFiles());
    current.randDrawn = GameRandom::drawn();
    // Most games without growing the buffer as they go.
    current.keys.reserve(INITIAL_TICKS);
    recording = true;
    Input::setObserver([this](uint8_t keys) {
        const std::lock_guard<std::recursive_mutex> hold(recordingLock);
        current.keys.push_back(keys);
    });
}

void Recorder::finishActive() {
    const std::lock_guard<std::recursive_mutex> hold(recordingLock);
    if (activeRecorder) {
        activeRecorder->finish();
    }
}

void Recorder::finish() {
    const std::lock_guard<std::recursive_mutex> hold(recordingLock);
    if (!recording) {
        return;
    }
    recording = false;
    Input::setObserver(nullptr);
    if (path.empty()) {
        return;
    }
    if (current.keys.empty()) {
        std::fprintf(stderr, "korvash: nothing saved to %s: the game did not start\n",
                     path.c_str());
        return;
    }
    const AtomicFile::Result saved = save(path, current);
    if (!saved.ok()) {
        std::fprintf(stderr, "korvash: the game was not saved to %s: %s%s%s%s\n", path.c_str(),
                     saved.error.c_str(), saved.earlierKept ? "; " : "",
                     saved.earlierKept ? path.c_str() : "",
                     saved.earlierKept ? " still holds the earlier game" : "");
    }
}

} // namespace ReplaySession
