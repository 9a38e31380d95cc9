/*
 * Records a game by listening to the input while it is played. The play state made for the menu
 * calls begin() before the game runs and finish() after it, and in between each observed key set
 * is appended to the current game. An exit handler and the destructor also call finish(), for a
 * game that is cut short.
 */
#include "app/recorder.h"

#include <cstdio>
#include <cstdlib>

#include "app/replayfile.h"
#include "shell/input.h"
#include "states/playstate.h"
#include "world/gamerandom.h"

namespace ReplaySession {

namespace {

// The recorder whose game is saved if the process exits during it.
Recorder* activeRecorder = nullptr;

void saveAtExit() {
    if (activeRecorder) {
        activeRecorder->finish();
    }
}

// A game whose key sets go to a recorder from its first tick to its last.
class RecordedPlay : public PlayState {
  public:
    explicit RecordedPlay(Recorder& gameRecorder) : recorder(gameRecorder) {}
    void run() override {
        recorder.begin();
        PlayState::run();
        recorder.finish();
    }

  private:
    Recorder& recorder;
};

} // namespace

Recorder::Recorder(std::string file) : path(std::move(file)) {
    // The handler is registered once per process and finds its recorder through the global
    // pointer, which the newest recorder takes over.
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(saveAtExit);
        atExitRegistered = true;
    }
    activeRecorder = this;
    const std::string reason = unwritableReason(path);
    if (!reason.empty()) {
        std::fprintf(stderr, "korvash: %s cannot be written (%s): games will not be saved\n",
                     path.c_str(), reason.c_str());
    }
}

Recorder::~Recorder() {
    if (recording) {
        finish();
    }
    // A newer recorder may have replaced this one, and its entry must stay.
    if (activeRecorder == this) {
        activeRecorder = nullptr;
    }
}

GameState* Recorder::newGame() {
    return new RecordedPlay(*this);
}

void Recorder::begin() {
    current = Replay::Game{};
    current.gameVersion = gameVersion();
    current.dataHash = Replay::hashDataFiles(dataFiles());
    current.randDrawn = GameRandom::drawn();
    recording = true;
    // The observer holds this recorder's address, so finish() has to remove it before the recorder
    // goes away.
    Input::setObserver([this](uint8_t keys) { current.keys.push_back(keys); });
}

void Recorder::finish() {
    // Makes a second call harmless, so the end of a run, the destructor and the exit handler do
    // not save twice.
    if (!recording) {
        return;
    }
    recording = false;
    Input::setObserver(nullptr);
    // Returning before save() leaves a file from an earlier game as it was.
    if (current.keys.empty()) {
        std::fprintf(stderr, "korvash: nothing saved to %s: the game did not start\n",
                     path.c_str());
        return;
    }
    const std::string error = save(path, current);
    if (!error.empty()) {
        std::fprintf(stderr, "korvash: the game was not saved to %s: %s\n", path.c_str(),
                     error.c_str());
    }
}

} // namespace ReplaySession
