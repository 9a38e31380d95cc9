#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Figures of a raw capture of the game's audio: interleaved unsigned 16-bit little-endian
// samples, as ALSA's file plugin writes them for the shipped allegro.cfg (44.1 kHz stereo).
// Silence is 32768; a sample's level is its distance from that, 0 to 32768, and decibels
// are relative to 32768 (dBFS).
namespace audiometer {

constexpr int kSilence = 32768;

struct Options {
    int rate = 44100;
    int channels = 2;
    // A stretch in which every channel stays within this distance of silence for at least
    // minGapSeconds is a silence gap. 33 is about -60 dBFS.
    int silenceLevel = 33;
    double minGapSeconds = 0.5;
};

struct Gap {
    double start; // seconds from the start of the capture
    double seconds;
};

struct ChannelFigures {
    int peak = 0;
    long clipped = 0; // samples at 0 or 65535
    double rms = 0.0;
    std::vector<double> rmsPerSecond; // the last entry may cover less than a second
};

struct Figures {
    int rate = 0;
    size_t frames = 0;
    std::vector<ChannelFigures> channels;
    // Quiet stretches after the first sound. The quiet before it is the lead-in: the time a
    // song takes to start (the synthesiser loads its patches first, longer on a busy
    // machine), which is not the song falling silent.
    std::vector<Gap> gaps;
    double leadInSeconds = 0.0;

    double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
    long clipped() const;
    // Clipped samples of all channels over all samples, in percent.
    double clippedPercent() const;
};

// Samples from `first` to `last` frame (clamped to the capture) are measured.
Figures measure(const std::vector<uint16_t>& samples, const Options& options, size_t first = 0,
                size_t last = SIZE_MAX);

// Reads a whole capture; false when the file cannot be read or holds an odd byte count.
bool readCapture(const std::string& path, std::vector<uint16_t>& samples);

// Level in dBFS; -inf for 0.
double decibels(double level);

} // namespace audiometer
