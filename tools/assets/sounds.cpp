// Sound effects. The game plays every effect at frequency 2000, twice its recorded speed,
// an octave up. So each effect is synthesised at 44100 Hz exactly as the player should
// hear it, and stored with a header saying 22050 Hz: played twice as fast, it sounds as made.
//
// Levels. The game also starts every effect at full volume in the centre (pan 128), where
// the library's mixer adds about half the sample (-6 dB) to each channel of the music: a
// sample's peak less 6 dB is what it adds to either channel at most. The peaks below leave
// room for the effects that overlap in play (two vulcan shots, a few explosions, the boss's
// beam) on top of the songs, which peak around -9 dBFS (music.cpp), and keep the effects
// 3 dB or more above the music; allegro.cfg gives the effects the voices.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "art/noise.h"
#include "assets/assets.h"

namespace assets {

namespace {

constexpr int kHeardRate = 44100;
constexpr int kStoredRate = kHeardRate / 2;
constexpr double kTwoPi = 6.283185307179586;

using Signal = std::vector<double>;

Signal silence(double seconds) {
    return Signal(static_cast<size_t>(seconds * kHeardRate), 0.0);
}

double timeOf(size_t i) {
    return static_cast<double>(i) / kHeardRate;
}

// Exponential glide from f0 to f1 over `seconds`, holding f1 afterwards.
double glide(double f0, double f1, double seconds, double t) {
    const double k = std::min(t / seconds, 1.0);
    return f0 * std::pow(f1 / f0, k);
}

// Attack ramp then exponential decay with time constant tau.
double envelope(double t, double attack, double tau) {
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

// Peaks in dBFS, the level the game's mix is built on (content tests hold them).
constexpr double kVulcanPeakDb = -9.0;
constexpr double kBeamPeakDb = -20.0;
constexpr double kExplosionPeakDb = -8.0;
constexpr double kPowerUpPeakDb = -9.0;

// A gentle saturation rounds off the spikes of the normalised signal, which is then scaled
// to the given peak in dBFS.
void finish(Signal& s, double peakDb) {
    double m = 0.0;
    for (double v : s) {
        m = std::max(m, std::fabs(v));
    }
    const double peak = std::pow(10.0, peakDb / 20.0);
    for (double& v : s) {
        v = peak * std::tanh(v / m * 1.2) / std::tanh(1.2);
    }
    // A 20 ms fade keeps the end from clicking.
    const size_t fade = kHeardRate / 50;
    for (size_t i = 0; i < fade && i < s.size(); ++i) {
        s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
}

// Vulcan: a clipped square chirp diving from 900 to 200 Hz over a crack of noise.
Signal vulcanShot() {
    Signal s = silence(0.16);
    art::Rng rng(0x7011u);
    double phase = 0.0;
    double last = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        phase += kTwoPi * glide(900.0, 200.0, 0.11, t) / kHeardRate;
        const double tone = std::tanh(4.0 * std::sin(phase)) * envelope(t, 0.002, 0.045);
        const double white = rng.uniform() * 2.0 - 1.0;
        const double crack = (white - last) * envelope(t, 0.001, 0.012); // high-passed
        last = white;
        s[i] = 0.8 * tone + 0.6 * crack;
    }
    finish(s, kVulcanPeakDb);
    return s;
}

// Beam: a frequency-modulated zap falling from 1800 to 300 Hz with a fast vibrato. The boss
// fires its beam on every tick of a burst, a hundred times a second, so the zap is short and
// dies fast: the copies started 10 ms apart blur into one rasping beam instead of piling up,
// and with each voice free again after 0.16 s they leave the other effects their voices.
Signal beamZap() {
    Signal s = silence(0.16);
    double carrier = 0.0;
    double modulator = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double f = glide(1800.0, 300.0, 0.12, t) * (1.0 + 0.04 * std::sin(kTwoPi * 32.0 * t));
        modulator += kTwoPi * f * 1.5 / kHeardRate;
        const double index = 3.5 * std::exp(-t / 0.05);
        carrier += kTwoPi * f / kHeardRate;
        s[i] = std::sin(carrier + index * std::sin(modulator)) * envelope(t, 0.003, 0.025);
    }
    finish(s, kBeamPeakDb);
    return s;
}

// Meteor destroyed: noise through a closing low-pass, a falling rumble and a shower of
// crackles, fading out over more than a second.
Signal meteorDestroyed() {
    Signal s = silence(1.4);
    art::Rng rng(0xB00Bu);
    double low = 0.0;
    double low2 = 0.0;
    double rumblePhase = 0.0;
    double crackle = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double cutoff = glide(6000.0, 180.0, 1.0, t);
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kHeardRate);
        low += a * ((rng.uniform() * 2.0 - 1.0) - low);
        low2 += a * (low - low2);
        rumblePhase += kTwoPi * glide(75.0, 32.0, 0.9, t) / kHeardRate;
        const double rumble = std::sin(rumblePhase) * envelope(t, 0.01, 0.45);
        if (t < 0.7 && rng.uniform() < 0.0025) {
            crackle = rng.range(0.4f, 1.0f) * (rng.uniform() < 0.5f ? -1.0 : 1.0);
        }
        crackle *= 0.985;
        s[i] = 1.6 * low2 * envelope(t, 0.003, 0.32) + 0.7 * rumble + 0.35 * crackle;
    }
    finish(s, kExplosionPeakDb);
    return s;
}

// Power-up: four bell notes climbing C6, E6, G6, C7, each ringing under the next.
Signal powerUpChime() {
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    const double spacing = 0.075;
    Signal s = silence(1.0);
    for (int n = 0; n < 4; ++n) {
        const double start = n * spacing;
        for (size_t i = static_cast<size_t>(start * kHeardRate); i < s.size(); ++i) {
            const double t = timeOf(i) - start;
            const double f = notes[n];
            // Bell partials: the inharmonic ones die away first.
            const double bell = std::sin(kTwoPi * f * t) +
                                0.45 * std::sin(kTwoPi * f * 2.76 * t) * std::exp(-t / 0.05) +
                                0.2 * std::sin(kTwoPi * f * 5.4 * t) * std::exp(-t / 0.03);
            s[i] += bell * envelope(t, 0.003, 0.22) * (0.8 + 0.1 * n);
        }
    }
    finish(s, kPowerUpPeakDb);
    return s;
}

void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Mono 16-bit PCM RIFF WAVE.
bool writeWav(const std::string& path, const Signal& s) {
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::vector<uint8_t> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kStoredRate);
    put32(b, kStoredRate * 2); // bytes per second
    put16(b, 2);               // block align
    put16(b, 16);              // bits per sample
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    for (double v : s) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        put16(b, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

bool writeSounds(const std::string& dir) {
    return writeWav(dir + "/sfx/vulcan.wav", vulcanShot()) &&
           writeWav(dir + "/sfx/beam.wav", beamZap()) &&
           writeWav(dir + "/sfx/meteordestroyed.wav", meteorDestroyed()) &&
           writeWav(dir + "/sfx/power_up.wav", powerUpChime());
}

} // namespace assets
