// The speed of `korvash --verify` on the golden game that clears the stage, the longest: a
// whole recorded game replayed headless without drawing, digest after every tick included.
// realtime_x is how many times faster than the game's own 100 ticks a second that is.
#include <benchmark/benchmark.h>
#include <string>

#include "app/replayfile.h"
#include "app/replayplay.h"

namespace {

void BM_VerifyStageClearGame(benchmark::State& state) {
    Replay::Game game;
    std::string warning;
    const std::string error =
        ReplaySession::load(KORVASH_GOLDEN_DIR "/stage_clear.kvr", game, warning);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t ticks = 0;
    for (auto _ : state) {
        const ReplaySession::Outcome outcome = ReplaySession::playHeadless(game, false);
        ticks = outcome.digests.size();
        benchmark::DoNotOptimize(outcome.digests.back());
    }
    const auto perGame = static_cast<double>(ticks);
    state.counters["ticks"] = perGame;
    state.counters["ticks_per_s"] =
        benchmark::Counter(perGame, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["realtime_x"] =
        benchmark::Counter(perGame / 100.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VerifyStageClearGame)->Unit(benchmark::kMillisecond);

} // namespace
