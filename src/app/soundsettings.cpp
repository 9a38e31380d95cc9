/*
 * Reads each mixer setting as a number, moves it to the nearest value a fixed table allows and
 * records a correction where that changes it. The corrections then become one block of
 * configuration overrides and one line on stderr. Lookup is passed in, so the checking itself
 * touches no configuration.
 */
#include "app/soundsettings.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

#include "shell/configoverrides.h"

namespace SoundSettings {
namespace {

struct Range {
    const char* key;
    int low;
    int high;
};

// sound_bits is either 8 or 16; the others take any value in their range.
constexpr Range RANGES[] = {
    {"sound_freq", 8000, 48000}, {"sound_bits", 8, 16},  {"sound_stereo", 0, 1},
    {"quality", 0, 2},           {"digi_voices", 1, 64}, {"midi_voices", 1, 64},
};

int nearest(const Range& range, long value) {
    if (value < range.low) {
        return range.low;
    }
    if (value > range.high) {
        return range.high;
    }
    // Values outside 8 to 16 have already returned: 11 becomes 8, while 12, halfway, becomes 16.
    if (std::string(range.key) == "sound_bits") {
        return value < 12 ? 8 : 16;
    }
    return static_cast<int>(value);
}

} // namespace

std::vector<Correction> check(const std::function<const char*(const char* key)>& lookup) {
    std::vector<Correction> corrections;
    for (const Range& range : RANGES) {
        const char* text = lookup(range.key);
        if (!text) {
            continue;
        }
        // Base 0 also takes 0x and leading-0 octal; a number too large for long comes back as its
        // limit, which nearest() clamps.
        const long value = std::strtol(text, nullptr, 0);
        const int used = nearest(range, value);
        if (used != value) {
            corrections.push_back({range.key, text, used});
        }
    }
    return corrections;
}

void apply() {
    const std::vector<Correction> corrections =
        check([](const char* key) { return get_config_string("sound", key, nullptr); });
    if (corrections.empty()) {
        return;
    }
    std::string overrides = "[sound]\n";
    std::string report;
    // A sound_freq of 1 gives the override "sound_freq = 8000" and the report "sound_freq = 1
    // becomes 8000".
    for (const Correction& c : corrections) {
        overrides += c.key + " = " + std::to_string(c.used) + "\n";
        report += (report.empty() ? "" : ", ") + c.key + " = " + c.given + " becomes " +
                  std::to_string(c.used);
    }
    // Overrides take precedence over the file and are never written back to it.
    ConfigOverrides::add(overrides);
    std::fprintf(stderr, "Korvash: allegro.cfg: sound settings the mixer cannot take: %s\n",
                 report.c_str());
}

} // namespace SoundSettings
