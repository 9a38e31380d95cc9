// Measures a raw capture of the game's audio (see capture.h for the format):
//   korvash_audiometer [--from S] [--to S] [--rate HZ] [--channels N]
//                      [--silence LEVEL] [--gap S] [--per-second] <capture.raw>
// Prints one figure per line, its name first, then one column per channel, so scripts can
// pick lines with awk. Levels are in dBFS with the raw distance from silence in brackets.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audiometer/capture.h"

namespace {

// Returns the exit status for bad arguments, so main can return the call itself; an unreadable
// capture gives 1 instead.
int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--from S] [--to S] [--rate HZ] [--channels N] [--silence LEVEL] "
                 "[--gap S] [--per-second] <capture.raw>\n",
                 program);
    return 2;
}

// Calls level twice per channel, once for the decibel column and once for the raw distance in
// brackets. It is a plain function pointer, so the lambdas passed in must not capture anything. A
// silent channel shows as -inf.
void printLevels(const char* name, const audiometer::Figures& f,
                 double (*level)(const audiometer::ChannelFigures&)) {
    std::printf("%-15s", name);
    for (const audiometer::ChannelFigures& c : f.channels) {
        std::printf(" %7.2f", audiometer::decibels(level(c)));
    }
    std::printf("  dBFS (");
    for (size_t i = 0; i < f.channels.size(); ++i) {
        std::printf(i ? " %.0f" : "%.0f", level(f.channels[i]));
    }
    std::printf(")\n");
}

} // namespace

int main(int argc, char** argv) {
    audiometer::Options options;
    double from = 0.0;
    // Negative means up to the end of the capture.
    double to = -1.0;
    bool perSecond = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches no branch that needs one and falls
        // through to the usage message.
        const bool hasValue = i + 1 < argc;
        if (arg == "--per-second") {
            perSecond = true;
        } else if (arg == "--from" && hasValue) {
            from = std::atof(argv[++i]);
        } else if (arg == "--to" && hasValue) {
            to = std::atof(argv[++i]);
        } else if (arg == "--rate" && hasValue) {
            options.rate = std::atoi(argv[++i]);
        } else if (arg == "--channels" && hasValue) {
            options.channels = std::atoi(argv[++i]);
        } else if (arg == "--silence" && hasValue) {
            options.silenceLevel = std::atoi(argv[++i]);
        } else if (arg == "--gap" && hasValue) {
            // A lone "-" is too short for the option test below and is taken as the path.
            options.minGapSeconds = std::atof(argv[++i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage(argv[0]);
        } else if (!path) {
            path = argv[i];
        } else {
            return usage(argv[0]);
        }
    }
    // atoi gives 0 for text that is not a number, so "--rate abc" stops here, before the rate is
    // used as a divisor.
    if (!path || options.rate <= 0 || options.channels <= 0) {
        return usage(argv[0]);
    }
    std::vector<uint16_t> samples;
    if (!audiometer::readCapture(path, samples)) {
        std::fprintf(stderr, "cannot read %s as 16-bit samples\n", path);
        return 1;
    }
    // Seconds become frames, not samples: 1.5 s at 44100 Hz is frame 66150 whatever the channel
    // count. A negative start counts as 0, and measure clamps both ends to the capture.
    const size_t first = static_cast<size_t>(std::max(0.0, from) * options.rate);
    const size_t last = to < 0 ? SIZE_MAX : static_cast<size_t>(to * options.rate);
    const audiometer::Figures f = audiometer::measure(samples, options, first, last);

    std::printf("%-15s %s\n", "file", path);
    // Length of the measured range, which is shorter than the file when --from or --to cuts it.
    std::printf("%-15s %.2f\n", "seconds", f.seconds());
    printLevels("peak", f,
                [](const audiometer::ChannelFigures& c) { return static_cast<double>(c.peak); });
    printLevels("rms", f, [](const audiometer::ChannelFigures& c) { return c.rms; });
    std::printf("%-15s", "clipped");
    for (const audiometer::ChannelFigures& c : f.channels) {
        std::printf(" %ld", c.clipped);
    }
    std::printf("\n%-15s %.4f\n", "clipped_pct", f.clippedPercent());
    std::printf("%-15s %zu (below %d for %.2f s or more)\n", "gaps", f.gaps.size(),
                options.silenceLevel, options.minGapSeconds);
    // Starts count from the first measured frame: with --from 10, a gap 12 s into the file prints
    // as 2.00.
    for (const audiometer::Gap& g : f.gaps) {
        std::printf("%-15s %.2f %.2f\n", "gap", g.start, g.seconds);
    }
    std::printf("%-15s %.2f\n", "lead_in", f.leadInSeconds);
    if (perSecond) {
        // measure adds an entry to every channel at the same frame, so the first channel's count
        // holds for the others too.
        const size_t seconds = f.channels.empty() ? 0 : f.channels[0].rmsPerSecond.size();
        for (size_t s = 0; s < seconds; ++s) {
            std::printf("%-15s %4zu", "rms_second", s);
            for (const audiometer::ChannelFigures& c : f.channels) {
                std::printf(" %7.2f", audiometer::decibels(c.rmsPerSecond[s]));
            }
            std::printf("\n");
        }
    }
    return 0;
}
