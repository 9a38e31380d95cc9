// The frame scaler beside the floor it cannot go below: writing its output frame once.
//   korvash_benchmarks --benchmark_filter='ScaledFrame|Output'
// ScaledFrame/N draws the 640x480, 16-bit frame at N x into a 32-bit frame in the layout of
// today's X displays (red high), as the game presents it; OutputMemset/N fills a frame of the
// same size with memset. Their times at the same N give the scaler's cost as a multiple of
// that floor. The game writes the X server's image streamed (FrameScaler::Surface says
// why): ScaledFrameStreamed/N does that, beside OutputStreamed/N, which fills the frame with
// streaming stores, that way's floor.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <emmintrin.h>
#include <vector>

#include "shell/framescaler.h"
#include "shell/gamemanager.h"

namespace {

constexpr int W = GameManager::GAME_WIDTH;
constexpr int H = GameManager::GAME_HEIGHT;

// A frame of many colours: a pattern over every pixel, as the backdrop covers the screen.
BITMAP* patternFrame() {
    BITMAP* frame = create_bitmap_ex(16, W, H);
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<uint16_t*>(frame->line[y]);
        for (int x = 0; x < W; ++x) {
            line[x] = static_cast<uint16_t>((x * 7) ^ (y * 13) ^ (x * y));
        }
    }
    return frame;
}

std::size_t outputBytes(int scale) {
    return static_cast<std::size_t>(W) * scale * H * scale * 4;
}

void scaled(benchmark::State& state, bool streamed) {
    const int scale = static_cast<int>(state.range(0));
    BITMAP* frame = patternFrame();
    std::vector<uint8_t> output(outputBytes(scale));
    const FrameScaler::Surface target{output.data(), static_cast<std::ptrdiff_t>(W) * scale * 4,
                                      W * scale, H * scale, streamed};
    const FrameScaler::Conversion conversion; // 5-6-5 red high to 32-bit red high
    for (auto _ : state) {
        FrameScaler::draw(frame, target, 0, 0, scale, conversion);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * output.size()));
    destroy_bitmap(frame);
}

void ScaledFrame(benchmark::State& state) {
    scaled(state, false);
}

void ScaledFrameStreamed(benchmark::State& state) {
    scaled(state, true);
}

void OutputMemset(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    std::vector<uint8_t> output(outputBytes(scale));
    int value = 0;
    for (auto _ : state) {
        std::memset(output.data(), ++value & 0xff, output.size());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * output.size()));
}

void OutputStreamed(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    std::vector<uint8_t> output(outputBytes(scale));
    int value = 0;
    for (auto _ : state) {
        const __m128i fill = _mm_set1_epi8(static_cast<char>(++value));
        for (std::size_t at = 0; at + 16 <= output.size(); at += 16) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(output.data() + at), fill);
        }
        _mm_sfence();
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * output.size()));
}

} // namespace

BENCHMARK(ScaledFrameStreamed)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(OutputStreamed)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaledFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(OutputMemset)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
