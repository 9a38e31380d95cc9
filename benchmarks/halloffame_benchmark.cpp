// What the hall of fame costs: the memory of recording a game as it is played, and the write
// at the end of a game that places (its recording, then the table, each synced to the disk),
// in a temporary folder, never the player's.
#include <benchmark/benchmark.h>
#include <string>

#include "app/halloffamestore.h"
#include "app/recorder.h"
#include "app/replayfile.h"
#include "shell/input.h"
#include "support/tempdir.h"

namespace {

// The boss-fight golden game, a minute of varied play, replayed headless with the recorder
// taking every tick as it does in a game of the player's: bytes held per minute of play.
void BM_RecordingInMemory(benchmark::State& state) {
    Replay::Game golden;
    std::string warning;
    const std::string error =
        ReplaySession::load(KORVASH_GOLDEN_DIR "/boss_fight.kvr", golden, warning);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t ticks = 0;
    std::size_t capacity = 0;
    std::size_t text = 0;
    for (auto _ : state) {
        ReplaySession::Recorder recorder("");
        // The replay's own observer takes the digests; the recorder records what play reads.
        recorder.begin();
        Input::setSource([&, tick = std::size_t{0}](Input::Screen) mutable -> Input::KeySet {
            return tick < golden.keys.size() ? Input::KeySet{golden.keys[tick++]}
                                             : Input::KeySet{Input::KEYS_LEAVE};
        });
        for (std::size_t tick = 0; tick < golden.keys.size(); ++tick) {
            Input::beginTick(Input::Screen::PLAY);
        }
        Input::setSource(nullptr);
        ticks = recorder.game().keys.size();
        capacity = recorder.game().keys.capacity();
        text = Replay::format(recorder.game()).size();
        recorder.finish();
    }
    const double minutes = static_cast<double>(ticks) / 6000.0;
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["bytes_per_minute"] = static_cast<double>(ticks) / minutes;
    state.counters["reserved_bytes"] = static_cast<double>(capacity);
    state.counters["file_bytes_per_minute"] = static_cast<double>(text) / minutes;
}
BENCHMARK(BM_RecordingInMemory)->Unit(benchmark::kMicrosecond);

// Store::add of that game, as at the end of a game that places: under the lock, the table
// read again, the recording and the table written and synced; past ten games, one recording
// removed as well.
void BM_EndOfGameWrite(benchmark::State& state) {
    Replay::Game golden;
    std::string warning;
    ReplaySession::load(KORVASH_GOLDEN_DIR "/boss_fight.kvr", golden, warning);
    golden.digests.clear();
    TempDir dir;
    const HallOfFame::Store store(dir.path.string());
    int32_t score = 1;
    HallOfFame::Entry entry;
    entry.ticks = static_cast<int>(golden.keys.size());
    entry.when = "2027-01-02 20:31";
    entry.pilot = "bench";
    for (auto _ : state) {
        entry.score = score++;
        const HallOfFame::Store::Added added = store.add(entry, golden, stderr);
        if (added.place != 1) {
            state.SkipWithError(added.error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_EndOfGameWrite)->Unit(benchmark::kMillisecond);

} // namespace
