/*
 * Turns games into files of per-tick key sets and plays them back. A Recorder watches the keys
 * through PlayInput's observer and saves them when the game ends; the two play functions feed a
 * loaded file back through PlayInput's source after restarting the random sequence at the recorded
 * point. Verification chains load, startHeadless and playHeadless, then compares state digests.
 * Sources, observers and hooks are global and capture local variables by reference, or a Recorder,
 * so they are removed again before what they capture goes away.
 */
#include "shell/replaysession.h"

#include <allegro.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/audio.h"
#include "shell/filepath.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/playinput.h"
#include "sprites/gamebackground.h"
#include "states/playdigest.h"
#include "states/playstate.h"
#include "world/enemyfactory.h"
#include "world/gamerandom.h"

#ifndef KORVASH_VERSION
// Builds that do not define the version all share this text, so load gives no version warning
// between two of them.
#define KORVASH_VERSION "unknown"
#endif

namespace ReplaySession {

namespace {

// The recorder whose game is saved if the process exits during it.
Recorder* activeRecorder = nullptr;

// Runs as an exit handler. It may find no recorder, or one whose game has already been saved;
// finish returns at once in the second case.
void saveAtExit() {
    if (activeRecorder) {
        activeRecorder->finish();
    }
}

// A game whose key sets go to a recorder from its first tick to its last.
class RecordedPlay : public PlayState {
  public:
    explicit RecordedPlay(Recorder& gameRecorder) : recorder(gameRecorder) {}
    // begin comes first so that the random position is noted before the game draws from it in run.
    // If run is left by an exception, finish is skipped here and the Recorder's destructor saves
    // instead.
    void run() override {
        recorder.begin();
        PlayState::run();
        recorder.finish();
    }

  private:
    // Held by reference: the Recorder must outlive every play state made by newGame.
    Recorder& recorder;
};

// Why a file cannot be written, without writing it: a probe at start so that the player
// knows before a game is played for nothing. Empty when it looks writable.
std::string unwritableReason(const std::string& name) {
    const std::filesystem::path path = FilePath::of(name);
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        if (std::filesystem::is_directory(path, error)) {
            return std::strerror(EISDIR);
        }
        // writeAccess gives 0 when writing is allowed and otherwise an errno value, which strerror
        // turns into the reason.
        const int denied = FilePath::writeAccess(path);
        return denied == 0 ? "" : std::strerror(denied);
    }
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "game.rec" has an empty parent path, which stands for the current
    // folder.
    if (folder.empty()) {
        folder = ".";
    }
    if (!std::filesystem::exists(folder, error)) {
        return std::strerror(error.value() == ENOTDIR ? ENOTDIR : ENOENT);
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return std::strerror(ENOTDIR);
    }
    const int denied = FilePath::writeAccess(folder);
    return denied == 0 ? "" : std::strerror(denied);
}

// Empties the clipping rectangle, so that every drawing call returns at once.
void clipAway(BITMAP* bitmap) {
    if (bitmap) {
        set_clip_rect(bitmap, 0, 0, -1, -1);
        set_clip_state(bitmap, TRUE);
    }
}

} // namespace

// Recording and loading both hash this list, so a change to it can make load refuse files recorded
// before.
std::vector<std::string> dataFiles() {
    return {PlayState::LEVEL_FILE, PlayState::PROPS_FILE, EnemyFactory::MOVEMENT_SCRIPT};
}

std::string gameVersion() {
    return KORVASH_VERSION;
}

std::string load(const std::string& path, Replay::Game& game, std::string& warning) {
    warning.clear();
    // An error here is not reported: a missing file falls through to the open below, which words
    // the reason. A file of exactly MAX_FILE_BYTES is still accepted.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(FilePath::of(path), sizeError);
    if (!sizeError && size > MAX_FILE_BYTES) {
        return "the file is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
    }
    // On Linux a directory can be opened as a stream and fails only when read, so it is caught
    // before the open.
    if (std::filesystem::is_directory(FilePath::of(path), sizeError)) {
        return std::string("cannot be read: ") + std::strerror(EISDIR);
    }
    // Cleared because a failed stream open need not set errno, and an older value would then be
    // reported as the reason.
    errno = 0;
    std::ifstream in(FilePath::of(path), std::ios::binary);
    if (!in) {
        return std::string("cannot be read: ") +
               (errno ? std::strerror(errno) : "no such file or unreadable");
    }
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& failure) {
        return std::string("cannot be read: ") + failure.what();
    }
    std::string error = Replay::parse(text, game);
    if (!error.empty()) {
        return error;
    }
    // Other data files would make the same keys lead to a different game, so a mismatch refuses
    // the file, whereas another version below only warns.
    const uint64_t here = Replay::hashDataFiles(dataFiles());
    if (game.dataHash != here) {
        return "recorded with other level, props or movement files (data " +
               Replay::hex(game.dataHash) + "; the files here give " + Replay::hex(here) + ")";
    }
    if (game.gameVersion != gameVersion()) {
        warning = "recorded by Korvash " + game.gameVersion + "; this is " + gameVersion() +
                  ", which may play it differently";
    }
    return "";
}

std::string save(const std::string& path, const Replay::Game& game) {
    // Formatted before the open, because "wb" empties an existing file. Binary mode also keeps
    // Windows from changing the line ends.
    const std::string text = Replay::format(game);
    errno = 0;
    std::FILE* file = FilePath::open(path, "wb");
    if (!file) {
        // Kept at once, since the probe below makes system calls that may overwrite errno.
        const int openErrno = errno;
        // Where a folder on the way is a file, Windows answers "no such file"; the probe
        // names the fault as Linux does.
        const std::string reason = unwritableReason(path);
        return reason.empty() ? std::strerror(openErrno) : reason;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose may change errno, so the write's own value is kept. fclose is checked too, because
    // buffered bytes may reach the disk only there and a full disk then shows up as a failed
    // close.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        return std::strerror(written ? errno : writeErrno);
    }
    return "";
}

Recorder::Recorder(std::string file) : path(std::move(file)) {
    // The handler is registered once per process, however many recorders are made; it acts on the
    // one constructed last.
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(saveAtExit);
        atExitRegistered = true;
    }
    activeRecorder = this;
    // A bad path only warns. Games can still be played and recorded, and save is tried again at
    // the end of each.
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
    // A newer recorder may have taken the place, and its registration must survive this one's end.
    if (activeRecorder == this) {
        activeRecorder = nullptr;
    }
}

GameState* Recorder::newGame() {
    return new RecordedPlay(*this);
}

void Recorder::begin() {
    // A fresh Game drops the keys of the previous one; otherwise the next file would hold two
    // games run together.
    current = Replay::Game{};
    current.gameVersion = gameVersion();
    current.dataHash = Replay::hashDataFiles(dataFiles());
    current.randDrawn = GameRandom::drawn();
    recording = true;
    PlayInput::setObserver([this](uint8_t keys) { current.keys.push_back(keys); });
}

void Recorder::finish() {
    if (!recording) {
        return;
    }
    // Lowered before saving, so that a later call from the destructor or the exit handler does not
    // save the same game twice.
    recording = false;
    PlayInput::setObserver(nullptr);
    // Without a single tick nothing is written, so a file from an earlier game stays as it was.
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

// Needs the library and the back buffer from startHeadless. The source counts a tick, the observer
// appends its digest, and the present hook overwrites that entry, so digests[t] belongs to
// keys[t].
Outcome playHeadless(const Replay::Game& game, bool draw) {
    Outcome outcome;
    const std::size_t length = game.keys.size();
    std::size_t started = 0; // beginTick calls so far, past the recording's end included
    PlayState* play = PlayState::getInstance();

    GameRandom::restart(game.randDrawn);
    PlayInput::setSource([&]() -> uint8_t {
        const std::size_t tick = started++;
        // The clipping waits for the first tick, when the play state is running and can be asked
        // for its background.
        if (tick == 0 && !draw) {
            clipAway(GameManager::buffer);
            if (play->getBackground()) {
                clipAway(play->getBackground()->getScrollBuffer());
            }
        }
        return tick < length ? game.keys[tick] : uint8_t{PlayInput::KEYS_LEAVE};
    });
    // A tick's digest is the state at its end. Every tick that changes something presents a
    // frame at its end, whose digest replaces the one taken as the tick began; a tick that
    // presents nothing (the Escape tick) leaves the state as it began.
    PlayInput::setObserver([&](uint8_t) {
        // started was already raised by the source for this tick, so the last recorded tick still
        // passes. Ticks past the end add no digest.
        if (started <= length) {
            outcome.digests.push_back(PlayDigest::of(*play));
        }
    });
    GameManager::setPresentHook([&](BITMAP*) {
        if (started >= 1 && started <= length) {
            outcome.digests[started - 1] = PlayDigest::of(*play);
        }
    });
    // No timer: each wait owes exactly one tick. A replay that keeps playing past its end
    // although Escape is held is stopped through the play loop's own test of the key; one
    // that waits in some screen for a key it is never given ends the process rather than
    // hang a test run.
    std::size_t waits = 0;
    GameTimer::setWaitHook([&] {
        GameTimer::game_ticker = 1;
        // For a recording of 500 ticks, Escape is held from the 1501st tick on, and the process
        // ends at the 3001st wait.
        if (started > length + MAX_TICKS_PAST_END) {
            key[KEY_ESC] = 1;
        }
        pressAOverPlay(play);
        if (++waits > 2 * (length + MAX_TICKS_PAST_END)) {
            std::fprintf(stderr, "korvash: the replay did not end: a screen waits for a key "
                                 "it is not given\n");
            std::_Exit(3);
        }
    });
    // Returns only when play has ended, so the source, observer and hooks must all be in place
    // before it.
    GameStateManager::runNested(play);

    // The wait hook wrote these keys directly, and nothing else here would release them.
    key[KEY_A] = 0;
    key[KEY_ESC] = 0;
    GameTimer::setWaitHook(nullptr);
    GameTimer::game_ticker = 0;
    GameManager::setPresentHook(nullptr);
    PlayInput::setObserver(nullptr);
    PlayInput::setSource(nullptr);
    // Undoes clipAway, so that the back buffer can be drawn on again by whoever uses it next.
    if (GameManager::buffer) {
        set_clip_rect(GameManager::buffer, 0, 0, GameManager::buffer->w - 1,
                      GameManager::buffer->h - 1);
    }
    // With 500 recorded ticks and play ending after 320, there are 320 digests and this is true.
    outcome.endedEarly = outcome.digests.size() < length;
    return outcome;
}

void pressAOverPlay(const GameState* play) {
    const bool overPlay =
        !GameStateManager::isEmpty() && GameStateManager::getCurrentState() != play;
    // Reads its own last value to alternate: over play, A goes up, down, up, down in successive
    // waits, so each press is a new one.
    key[KEY_A] = overPlay && !key[KEY_A];
}

void playInWindow(const Replay::Game& game) {
    std::size_t next = 0;
    GameRandom::restart(game.randDrawn);
    PlayInput::setSource([&]() -> uint8_t {
        // Only the leave bits of the live keyboard are mixed in, so the player can quit without
        // otherwise disturbing the recorded keys. After the last key set, leave is sent in every
        // tick.
        const uint8_t leave = PlayInput::readKeyboard() & PlayInput::KEYS_LEAVE;
        return next < game.keys.size() ? game.keys[next++] | leave : uint8_t{PlayInput::KEYS_LEAVE};
    });
    GameStateManager::runNested(PlayState::getInstance());
    PlayInput::setSource(nullptr);
}

std::string startHeadless() {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        return allegro_error;
    }
    set_color_depth(GameManager::COLOR_DEPTH);
    GameManager::buffer = create_bitmap(GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT);
    if (!GameManager::buffer) {
        return "no memory for the back buffer";
    }
    clear_bitmap(GameManager::buffer);
    Audio::setLibraryOutput(false);
    return "";
}

// The file is loaded before the library starts, so a bad file returns 2 without it; a library that
// fails to start returns -1.
int verify(const CommandLine& line, std::FILE* out, std::FILE* err) {
    Replay::Game game;
    std::string warning;
    const std::string error = load(line.file, game, warning);
    if (!error.empty()) {
        std::fprintf(err, "korvash: %s: %s\n", line.file.c_str(), error.c_str());
        return 2;
    }
    if (!warning.empty()) {
        std::fprintf(err, "korvash: %s: %s\n", line.file.c_str(), warning.c_str());
    }
    const std::string startError = startHeadless();
    if (!startError.empty()) {
        std::fprintf(err, "korvash: the library did not start: %s\n", startError.c_str());
        return -1;
    }

    const Outcome outcome = playHeadless(game, false);
    destroy_bitmap(GameManager::buffer);
    GameManager::buffer = nullptr;
    if (outcome.digests.empty()) {
        std::fprintf(err, "korvash: %s: the game did not start\n", line.file.c_str());
        return 1;
    }
    const std::size_t played = outcome.digests.size();
    // With digestEvery 100 and 250 ticks played, this prints ticks 0, 100 and 200, and the final
    // line names tick 249.
    for (std::size_t tick = 0; tick < played; tick += static_cast<std::size_t>(line.digestEvery)) {
        std::fprintf(out, "tick %zu %s\n", tick, Replay::hex(outcome.digests[tick]).c_str());
    }
    const uint64_t final = outcome.digests.back();
    std::fprintf(out, "final %zu %s\n", played - 1, Replay::hex(final).c_str());
    std::fflush(out);

    int status = 0;
    // Ending early is reported but does not change the status by itself; a recorded digest for an
    // unplayed tick does, in the loop below.
    if (outcome.endedEarly) {
        std::fprintf(err, "korvash: %s: play ended in tick %zu, before the %zu recorded ticks\n",
                     line.file.c_str(), played - 1, game.keys.size());
    }
    // Stops at the first mismatch in file order, since later ticks build on a state that already
    // differs.
    for (const Replay::TickDigest& recorded : game.digests) {
        const auto tick = static_cast<std::size_t>(recorded.tick);
        if (tick >= played) {
            std::fprintf(err, "korvash: %s: first differing tick %zu: play had ended\n",
                         line.file.c_str(), tick);
            status = 1;
            break;
        }
        if (outcome.digests[tick] != recorded.digest) {
            std::fprintf(err, "korvash: %s: first differing tick %zu: digest %s, recorded %s\n",
                         line.file.c_str(), tick, Replay::hex(outcome.digests[tick]).c_str(),
                         Replay::hex(recorded.digest).c_str());
            status = 1;
            break;
        }
    }
    // Checked apart from the file's own digests, so both messages can appear in one run.
    if (line.expect && *line.expect != final) {
        std::fprintf(err, "korvash: %s: final digest %s differs from the expected %s%s\n",
                     line.file.c_str(), Replay::hex(final).c_str(),
                     Replay::hex(*line.expect).c_str(),
                     game.digests.empty() ? " (the file holds no per-tick digests)" : "");
        status = 1;
    }
    return status;
}

} // namespace ReplaySession
