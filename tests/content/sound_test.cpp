// The sound effects. The game plays each at frequency 2000, twice its recorded speed, so
// every measure here is of the sound as heard: twice the stored rate, half the stored length.
// It also plays each at full volume in the centre, where the mixer adds about half the sample
// (-6 dB) to each channel of the music: a sample's peak sets the headroom of the mix it
// takes, so each effect's peak is held in a band below its ceiling (tests/e2e/audio_mix.sh
// listens to the whole mix).
#include <algorithm>
#include <allegro.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/content_files.h"

namespace {

using content::Wav;

Wav loadEffect(const std::string& file) {
    return content::parseWav(content::readFile("sfx/" + file));
}

double heardRate(const Wav& w) {
    return 2.0 * w.rate;
}

// RMS of the heard interval [from, to) seconds.
double rms(const Wav& w, double from, double to) {
    const size_t a = static_cast<size_t>(from * heardRate(w));
    const size_t b = std::min(w.samples.size(), static_cast<size_t>(to * heardRate(w)));
    double sum = 0;
    for (size_t i = a; i < b; ++i) {
        sum += w.samples[i] * w.samples[i];
    }
    return b > a ? std::sqrt(sum / (b - a)) : 0.0;
}

// Strength of one heard frequency over [from, to) seconds (Goertzel).
double toneStrength(const Wav& w, double hz, double from, double to) {
    const size_t a = static_cast<size_t>(from * heardRate(w));
    const size_t b = std::min(w.samples.size(), static_cast<size_t>(to * heardRate(w)));
    const double k = 2.0 * std::cos(2.0 * M_PI * hz / heardRate(w));
    double s1 = 0;
    double s2 = 0;
    for (size_t i = a; i < b; ++i) {
        const double s0 = w.samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / std::max<size_t>(1, b - a);
}

double zeroCrossingsPerSecond(const Wav& w, double from, double to) {
    const size_t a = static_cast<size_t>(from * heardRate(w));
    const size_t b = std::min(w.samples.size(), static_cast<size_t>(to * heardRate(w)));
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) {
        n += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
    }
    return n / (to - from);
}

struct EffectCase {
    const char* file;
    double minSeconds; // heard length
    double maxSeconds;
    double ceilingDb; // the peak stays below this, in dBFS, and within 4 dB of it
};

void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.file;
}

// The boss fires its beam a hundred times a second, so copies of it pile up in the mix: its
// ceiling is far lower than the others'.
const EffectCase kEffects[] = {
    {"vulcan.wav", 0.05, 0.3, -8.0},
    {"beam.wav", 0.15, 0.8, -19.0},
    {"meteordestroyed.wav", 0.8, 2.0, -7.0},
    {"power_up.wav", 0.3, 1.2, -8.0},
};

double decibels(double level) {
    return 20.0 * std::log10(level);
}

class SoundEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffect, IsSixteenBitPcmOfTheRightLength) {
    const Wav w = loadEffect(GetParam().file);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.channels, 1);
    ASSERT_GT(w.rate, 0);
    const double heard = w.samples.size() / heardRate(w);
    EXPECT_GE(heard, GetParam().minSeconds);
    EXPECT_LE(heard, GetParam().maxSeconds);
}

// At its level in the mix, starting at once, ending without a click.
TEST_P(SoundEffect, StartsAtOnceAtItsLevelAndEndsQuietly) {
    const Wav w = loadEffect(GetParam().file);
    ASSERT_EQ(w.error, "");
    ASSERT_FALSE(w.samples.empty());
    double peak = 0;
    for (double v : w.samples) {
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LT(decibels(peak), GetParam().ceilingDb);
    EXPECT_GT(decibels(peak), GetParam().ceilingDb - 4.0) << "too quiet to be heard over the music";
    size_t firstLoud = 0;
    while (firstLoud < w.samples.size() && std::fabs(w.samples[firstLoud]) <= peak / 5) {
        ++firstLoud;
    }
    EXPECT_LT(firstLoud / heardRate(w), 0.01);
    const size_t tail = static_cast<size_t>(0.005 * heardRate(w));
    for (size_t i = w.samples.size() - tail; i < w.samples.size(); ++i) {
        ASSERT_LT(std::fabs(w.samples[i]), 0.05) << "click at the end";
    }
}

TEST_P(SoundEffect, LoadsIntoTheLibrary) {
    const Wav w = loadEffect(GetParam().file);
    const std::string path = std::string("sfx/") + GetParam().file;
    SAMPLE* s = load_sample(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bits, 16);
    EXPECT_EQ(static_cast<int>(s->freq), w.rate);
    EXPECT_EQ(static_cast<size_t>(s->len), w.samples.size());
    destroy_sample(s);
}

INSTANTIATE_TEST_SUITE_P(GameEffects, SoundEffect, ::testing::ValuesIn(kEffects));

// A short punchy shot: the energy is in its first few hundredths of a second.
TEST(VulcanSound, IsPunchy) {
    const Wav w = loadEffect("vulcan.wav");
    ASSERT_EQ(w.error, "");
    const double length = w.samples.size() / heardRate(w);
    double peak = 0;
    for (double v : w.samples) {
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GT(rms(w, 0.0, 0.03), 0.3 * peak);
    EXPECT_LT(rms(w, length * 0.75, length), 0.2 * rms(w, 0.0, length * 0.25));
}

// A zap: the pitch falls within its short life.
TEST(BeamSound, FallsInPitch) {
    const Wav w = loadEffect("beam.wav");
    ASSERT_EQ(w.error, "");
    ASSERT_GE(w.samples.size() / heardRate(w), 0.15);
    EXPECT_GT(zeroCrossingsPerSecond(w, 0.0, 0.04), 2.0 * zeroCrossingsPerSecond(w, 0.1, 0.15));
}

// An explosion with a tail: still sounding after half a second, quieter than the blast.
TEST(MeteorDestroyedSound, HasANoisyBlastAndATail) {
    const Wav w = loadEffect("meteordestroyed.wav");
    ASSERT_EQ(w.error, "");
    const double blast = rms(w, 0.0, 0.2);
    const double tail = rms(w, 0.6, 0.9);
    EXPECT_GT(tail, 0.01);
    EXPECT_LT(tail, 0.5 * blast);
    // Noise, not a tone: many more zero crossings than a low rumble alone would give.
    EXPECT_GT(zeroCrossingsPerSecond(w, 0.0, 0.1), 1000.0);
}

// A rising chime: its top note, C7, only sounds once the lower notes have started.
TEST(PowerUpSound, RisesThroughItsNotes) {
    const Wav w = loadEffect("power_up.wav");
    ASSERT_EQ(w.error, "");
    const double c6 = 1046.5;
    const double c7 = 2093.0;
    EXPECT_GT(toneStrength(w, c6, 0.0, 0.07), 5.0 * toneStrength(w, c7, 0.0, 0.07));
    EXPECT_GT(toneStrength(w, c7, 0.25, 0.35), 5.0 * toneStrength(w, c7, 0.0, 0.07));
}

} // namespace
