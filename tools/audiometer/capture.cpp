/*
 * Turns a raw capture into level, clipping and silence figures. readCapture fills a vector with
 * interleaved samples, and measure walks a range of its frames once, gathering per-channel peaks
 * and sums of squares as well as runs of quiet shared by all channels. The totals in Figures and
 * the decibel conversion then work on that result. Nothing is kept between calls, so one capture
 * can be measured over several ranges.
 */
#include "audiometer/capture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace audiometer {

long Figures::clipped() const {
    long n = 0;
    for (const ChannelFigures& c : channels) {
        n += c.clipped;
    }
    return n;
}

double Figures::clippedPercent() const {
    // Zero when nothing was measured, which also avoids dividing zero by zero.
    const double samples = static_cast<double>(frames) * channels.size();
    return samples > 0 ? 100.0 * clipped() / samples : 0.0;
}

Figures measure(const std::vector<uint16_t>& samples, const Options& options, size_t first,
                size_t last) {
    Figures out;
    out.rate = options.rate;
    const size_t channels = static_cast<size_t>(std::max(1, options.channels));
    // Division drops an incomplete last frame: 7 samples on 2 channels give 3 frames.
    const size_t total = samples.size() / channels;
    last = std::min(last, total);
    // Clamped after last, so the unsigned subtraction below cannot wrap; a range beyond the end is
    // empty.
    first = std::min(first, last);
    out.frames = last - first;
    out.channels.resize(channels);

    const size_t rate = static_cast<size_t>(std::max(1, options.rate));
    const size_t minGapFrames = static_cast<size_t>(options.minGapSeconds * options.rate);
    std::vector<double> sum(channels, 0.0);
    std::vector<double> secondSum(channels, 0.0);
    size_t quietRun = 0;
    for (size_t f = first; f < last; ++f) {
        bool quiet = true;
        for (size_t c = 0; c < channels; ++c) {
            const uint16_t s = samples[f * channels + c];
            const int level = std::abs(static_cast<int>(s) - kSilence);
            ChannelFigures& figures = out.channels[c];
            figures.peak = std::max(figures.peak, level);
            figures.clipped += s == 0 || s == 65535;
            const double squared = static_cast<double>(level) * level;
            sum[c] += squared;
            secondSum[c] += squared;
            quiet = quiet && level <= options.silenceLevel;
        }
        const size_t done = f - first + 1;
        if (done % rate == 0 || f + 1 == last) {
            // The last entry is averaged over the frames it holds: 100000 frames at 44100 Hz give
            // two full seconds and one of 11800 frames.
            const size_t n = done % rate == 0 ? rate : done % rate;
            for (size_t c = 0; c < channels; ++c) {
                out.channels[c].rmsPerSecond.push_back(std::sqrt(secondSum[c] / n));
                secondSum[c] = 0.0;
            }
        }
        // A quiet run is a gap once it ends (at a sound or at the end of the range).
        if (quiet) {
            ++quietRun;
        }
        if ((!quiet || f + 1 == last) && quietRun > 0) {
            // A sound at f is outside the run, a quiet last frame inside it. With first 100, quiet
            // frames 150 to 159 and a sound at 160, start is 160 - 10 - 100 = 50.
            const size_t start = (quiet ? f + 1 : f) - quietRun - first;
            // Quiet from the first frame is lead-in however short; a wholly silent range is all
            // lead-in, with no gaps.
            if (start == 0) {
                out.leadInSeconds = static_cast<double>(quietRun) / options.rate;
            } else if (quietRun >= minGapFrames) {
                out.gaps.push_back({static_cast<double>(start) / options.rate,
                                    static_cast<double>(quietRun) / options.rate});
            }
            quietRun = 0;
        }
    }
    for (size_t c = 0; c < channels; ++c) {
        out.channels[c].rms = out.frames > 0 ? std::sqrt(sum[c] / out.frames) : 0.0;
    }
    return out;
}

bool readCapture(const std::string& path, std::vector<uint16_t>& samples) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (bytes.size() % 2 != 0) {
        return false;
    }
    samples.resize(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Low byte first: 0x00 then 0x80 gives 32768, which is silence.
        samples[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return true;
}

double decibels(double level) {
    return 20.0 * std::log10(level / kSilence);
}

} // namespace audiometer
