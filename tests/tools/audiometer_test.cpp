// The capture meter on small hand-made captures: a few frames at a rate of 10 or 100 Hz
// keep the expected figures easy to check by hand.
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "audiometer/capture.h"
#include "support/tempdir.h"

namespace {

using audiometer::kSilence;

// Interleaved stereo frames from signed left and right levels.
std::vector<uint16_t> frames(const std::vector<std::pair<int, int>>& levels) {
    std::vector<uint16_t> out;
    for (const auto& [left, right] : levels) {
        out.push_back(static_cast<uint16_t>(kSilence + left));
        out.push_back(static_cast<uint16_t>(kSilence + right));
    }
    return out;
}

audiometer::Options at(int rate) {
    audiometer::Options o;
    o.rate = rate;
    return o;
}

TEST(AudioMeter, PeakAndRmsPerChannelAreDistancesFromSilence) {
    const auto f =
        audiometer::measure(frames({{16384, 0}, {-16384, 100}, {16384, -100}, {-16384, 0}}), at(4));
    ASSERT_EQ(f.channels.size(), 2u);
    EXPECT_EQ(f.frames, 4u);
    EXPECT_EQ(f.channels[0].peak, 16384);
    EXPECT_DOUBLE_EQ(f.channels[0].rms, 16384.0);
    EXPECT_NEAR(audiometer::decibels(f.channels[0].rms), -6.02, 0.01);
    EXPECT_EQ(f.channels[1].peak, 100);
    EXPECT_NEAR(f.channels[1].rms, std::sqrt(2 * 100.0 * 100.0 / 4), 1e-9);
}

// Only the two extreme codes are clipped; one sample short of either is not.
TEST(AudioMeter, CountsClippedSamplesPerChannelAndAsAShareOfAll) {
    const std::vector<uint16_t> s = {0, kSilence, 65535, 1, 65534, 65535, kSilence, kSilence};
    const auto f = audiometer::measure(s, at(4));
    EXPECT_EQ(f.channels[0].clipped, 2);
    EXPECT_EQ(f.channels[1].clipped, 1);
    EXPECT_EQ(f.clipped(), 3);
    EXPECT_DOUBLE_EQ(f.clippedPercent(), 100.0 * 3 / 8);
    EXPECT_EQ(f.channels[0].peak, kSilence);
}

// 25 frames at 10 Hz: two whole seconds and a last half second, each with its own level.
TEST(AudioMeter, RmsPerSecondKeepsAShortLastSecond) {
    std::vector<std::pair<int, int>> levels;
    for (int i = 0; i < 25; ++i) {
        const int level = i < 10 ? 1000 : i < 20 ? 2000 : 4000;
        levels.push_back({i % 2 ? level : -level, 0});
    }
    const auto f = audiometer::measure(frames(levels), at(10));
    ASSERT_EQ(f.channels[0].rmsPerSecond.size(), 3u);
    EXPECT_DOUBLE_EQ(f.channels[0].rmsPerSecond[0], 1000.0);
    EXPECT_DOUBLE_EQ(f.channels[0].rmsPerSecond[1], 2000.0);
    EXPECT_DOUBLE_EQ(f.channels[0].rmsPerSecond[2], 4000.0);
    EXPECT_DOUBLE_EQ(f.channels[1].rmsPerSecond[2], 0.0);
    EXPECT_NEAR(f.seconds(), 2.5, 1e-12);
}

struct GapCase {
    const char* name;
    std::vector<int> quietRuns; // lengths in frames at 10 Hz of quiet stretches, between sounds
    bool quietAtEnd;            // the last run reaches the end of the capture
    std::vector<std::pair<double, double>> gaps;
};

void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioMeterGaps : public ::testing::TestWithParam<GapCase> {};

// Sounds of one frame separate the quiet runs; a gap needs 0.5 s (5 frames) of quiet on
// both channels at once.
TEST_P(AudioMeterGaps, FindsQuietStretchesOfTheMinimumLength) {
    const GapCase& c = GetParam();
    std::vector<std::pair<int, int>> levels = {{5000, 0}};
    for (size_t i = 0; i < c.quietRuns.size(); ++i) {
        // Quiet: within the silence level on both channels.
        for (int k = 0; k < c.quietRuns[i]; ++k) {
            levels.push_back({k % 2 ? 33 : -33, 20});
        }
        if (i + 1 < c.quietRuns.size() || !c.quietAtEnd) {
            levels.push_back({0, -5000});
        }
    }
    const auto f = audiometer::measure(frames(levels), at(10));
    ASSERT_EQ(f.gaps.size(), c.gaps.size());
    for (size_t i = 0; i < c.gaps.size(); ++i) {
        EXPECT_NEAR(f.gaps[i].start, c.gaps[i].first, 1e-9);
        EXPECT_NEAR(f.gaps[i].seconds, c.gaps[i].second, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Captures, AudioMeterGaps,
    ::testing::Values(GapCase{"too short", {4}, false, {}},
                      GapCase{"just long enough", {5}, false, {{0.1, 0.5}}},
                      GapCase{"two gaps", {6, 2, 7}, false, {{0.1, 0.6}, {1.1, 0.7}}},
                      GapCase{"until the end", {3, 8}, true, {{0.5, 0.8}}}));

// The quiet before the first sound is the lead-in, however long; a capture that never
// sounds is all lead-in.
TEST(AudioMeter, QuietBeforeTheFirstSoundIsTheLeadInNotAGap) {
    std::vector<std::pair<int, int>> levels(8, {0, 0});
    levels.push_back({5000, 0});
    levels.insert(levels.end(), 6, {0, 0});
    levels.push_back({5000, 0});
    auto f = audiometer::measure(frames(levels), at(10));
    EXPECT_NEAR(f.leadInSeconds, 0.8, 1e-9);
    ASSERT_EQ(f.gaps.size(), 1u);
    EXPECT_NEAR(f.gaps[0].start, 0.9, 1e-9);

    f = audiometer::measure(frames(std::vector<std::pair<int, int>>(20, {0, 0})), at(10));
    EXPECT_NEAR(f.leadInSeconds, 2.0, 1e-9);
    EXPECT_TRUE(f.gaps.empty());
}

TEST(AudioMeter, OneChannelLoudIsNotAGap) {
    std::vector<std::pair<int, int>> levels(20, {0, 34});
    const auto f = audiometer::measure(frames(levels), at(10));
    EXPECT_TRUE(f.gaps.empty());
}

// A range measures only its frames; one past the end is clamped.
TEST(AudioMeter, MeasuresARangeOfFrames) {
    const auto s = frames({{100, 0}, {30000, 0}, {200, 0}, {-200, 0}});
    const auto f = audiometer::measure(s, at(4), 2, 99);
    EXPECT_EQ(f.frames, 2u);
    EXPECT_EQ(f.channels[0].peak, 200);
    EXPECT_EQ(audiometer::measure(s, at(4), 9, 99).frames, 0u);
}

TEST(AudioMeter, ReadsLittleEndianSamplesAndRefusesAnOddByteCount) {
    TempDir dir;
    std::vector<uint16_t> samples;
    ASSERT_TRUE(
        audiometer::readCapture(dir.write("ok.raw", std::string("\x01\x80\xff\x7f", 4)), samples));
    EXPECT_EQ(samples, (std::vector<uint16_t>{0x8001, 0x7fff}));
    EXPECT_FALSE(audiometer::readCapture(dir.write("odd.raw", "abc"), samples));
    EXPECT_FALSE(audiometer::readCapture((dir.path / "missing.raw").string(), samples));
}

} // namespace
