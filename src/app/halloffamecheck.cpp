/*
 * Decides whether entries still replay to their stored results. checkAll() passes over entries
 * already judged under this build and data, reads the recordings of the rest and has
 * replayVerdict() play them through. The outcome goes into the caller's table in memory;
 * Store::keepVerdicts() is what carries verdicts to disk. watchable() replays nothing and relies
 * on a verdict settled earlier.
 */
#include "app/halloffamecheck.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/replayfile.h"
#include "app/replayplay.h"
#include "shell/filepath.h"
#include "states/playevents.h"
#include "world/gamerandom.h"

namespace HallOfFame {

namespace {

// Takes the end of the replayed game.
class EndTaker : public PlayEvents::Listener {
  public:
    EndTaker() { PlayEvents::subscribe(this); }
    ~EndTaker() override { PlayEvents::unsubscribe(this); }
    EndTaker(const EndTaker&) = delete;
    EndTaker& operator=(const EndTaker&) = delete;
    void gameEnded(const PlayEvents::GameEnd& gameEnd) override {
        end = gameEnd;
        ended = true;
    }
    PlayEvents::GameEnd end;
    bool ended = false;
};

} // namespace

Here here() {
    return {ReplaySession::gameVersion(), Replay::hashDataFiles(ReplaySession::dataFiles())};
}

bool checkedHere(const Entry& entry, const Here& now) {
    // Both parts must match: with the same version but an edited level file, the data hash differs
    // and the entry needs a new replay.
    return entry.verdict != Verdict::UNCHECKED && entry.checkedVersion == now.version &&
           entry.checkedData == now.data;
}

std::string readRecording(const Store& store, const Entry& entry, Replay::Game& game) {
    if (entry.recording.empty()) {
        return "missing";
    }
    const std::filesystem::path path = FilePath::of(store.recordingPath(entry));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return "missing";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > ReplaySession::MAX_FILE_BYTES) {
        return "damaged: too large";
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // The buffer has the size measured above, so a file that shrank since gives a short read,
    // which sets the stream's fail state.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in) {
        return "damaged: cannot be read";
    }
    const std::string wrong = Replay::parse(text, game);
    return wrong.empty() ? "" : "damaged: " + wrong;
}

Verdict replayVerdict(const Entry& entry, const Replay::Game& game, const Here& now) {
    if (game.dataHash != now.data) {
        return Verdict::FAILS;
    }
    // The check leaves the random numbers where they stood.
    const uint64_t drawn = GameRandom::drawn();
    EndTaker taker;
    ReplaySession::playHeadless(game, false);
    GameRandom::restart(drawn);
    // Without an announced end, `end` holds no result of this replay, so `ended` is tested first.
    if (!taker.ended || taker.end.score != entry.score || taker.end.ticks != entry.ticks) {
        return Verdict::FAILS;
    }
    // A game the program's end cut short is replayed to the recording's end and left there.
    const bool endingAgrees =
        entry.ending == PlayEvents::Ending::CLOSED || taker.end.ending == entry.ending;
    return endingAgrees ? Verdict::OK : Verdict::FAILS;
}

bool checkAll(Table& table, const Store& store) {
    const Here now = here();
    bool changed = false;
    for (Entry& entry : table) {
        Replay::Game game;
        // An entry whose recording cannot be read keeps its old verdict and version, so a later
        // pass tries it again.
        if (checkedHere(entry, now) || !readRecording(store, entry, game).empty()) {
            continue;
        }
        entry.verdict = replayVerdict(entry, game, now);
        entry.checkedVersion = now.version;
        entry.checkedData = now.data;
        // Set even when the verdict comes out the same, because the version or data stored with it
        // is new.
        changed = true;
    }
    return changed;
}

bool watchable(const Store& store, const Entry& entry, Replay::Game* game) {
    Replay::Game read;
    // The stored verdict is tested first, as here() has to hash the data files and the recording
    // must be read and parsed.
    if (entry.verdict != Verdict::OK || !checkedHere(entry, here()) ||
        !readRecording(store, entry, read).empty()) {
        return false;
    }
    if (game) {
        *game = std::move(read);
    }
    return true;
}

} // namespace HallOfFame
