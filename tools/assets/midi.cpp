/*
 * Collects timed MIDI messages for each track and turns them into the bytes of one file. Messages
 * may be added in any tick order, because encode sorts a copy and then converts absolute ticks to
 * deltas. writeFile encodes every track with the same end tick, builds the whole file in memory
 * and writes it in one go.
 */
#include "assets/midi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace midi {

namespace {

// Stores 7 bits per byte, lowest first, then emits them reversed; all but the last byte carry the
// top bit. 200 becomes 0x81 0x48. Five bytes hold any 32-bit value.
void putVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while ((v >>= 7) != 0) {
        buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    }
    while (n > 0) {
        out.push_back(buf[--n]);
    }
}

void putBE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

} // namespace

void Track::add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
    events_.push_back({tick, order, events_.size(), std::move(bytes)});
}

void Track::tempo(uint32_t tick, double beatsPerMinute) {
    // Microseconds per beat in three bytes: 132 beats a minute gives 454545.
    const uint32_t usPerBeat = static_cast<uint32_t>(std::lround(60000000.0 / beatsPerMinute));
    add(tick, 1,
        {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerBeat >> 16),
         static_cast<uint8_t>(usPerBeat >> 8), static_cast<uint8_t>(usPerBeat)});
}

void Track::program(uint32_t tick, int channel, int program) {
    add(tick, 1, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)});
}

void Track::control(uint32_t tick, int channel, int controller, int value) {
    add(tick, 1,
        {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(controller),
         static_cast<uint8_t>(value)});
}

void Track::note(uint32_t tick, uint32_t duration, int channel, int key, int velocity) {
    // Velocity must not be 0, since MIDI reads such a note-on as a note-off.
    add(tick, 2,
        {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
         static_cast<uint8_t>(std::clamp(velocity, 1, 127))});
    // Order 0 ends a note before the same key is struck again at that tick. The duration must be
    // at least 1, or the off would precede its own on.
    add(tick + duration, 0, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0});
}

std::vector<uint8_t> Track::encode(uint32_t endTick) const {
    std::vector<Event> sorted = events_;
    std::sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) {
            return a.tick < b.tick;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        // std::sort is not stable, so the sequence number keeps the order of insertion.
        return a.sequence < b.sequence;
    });
    std::vector<uint8_t> data;
    putVarLen(data, 0);
    data.insert(data.end(), {0xFF, 0x03});
    putVarLen(data, static_cast<uint32_t>(name_.size()));
    data.insert(data.end(), name_.begin(), name_.end());
    uint32_t now = 0;
    for (const Event& e : sorted) {
        putVarLen(data, e.tick - now);
        now = e.tick;
        data.insert(data.end(), e.bytes.begin(), e.bytes.end());
    }
    // An end before the last event gives 0 instead of wrapping round.
    putVarLen(data, endTick > now ? endTick - now : 0);
    data.insert(data.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
    putBE(chunk, static_cast<uint32_t>(data.size()), 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    return chunk;
}

bool writeFile(const std::string& path, int ticksPerBeat, const std::vector<Track>& tracks,
               uint32_t endTick) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    putBE(out, 6, 4);
    putBE(out, 1, 2); // format 1
    putBE(out, static_cast<uint32_t>(tracks.size()), 2);
    putBE(out, static_cast<uint32_t>(ticksPerBeat), 2);
    for (const Track& t : tracks) {
        const std::vector<uint8_t> chunk = t.encode(endTick);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing comes first, so the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

} // namespace midi
