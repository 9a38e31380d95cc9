/*
 * Loads a content file into a byte vector and decodes it as a BMP, a WAVE, a MIDI file or lines of
 * text. A caller passes the bytes from readFile() to one of the parsers, which returns a struct by
 * value; readLines() does its own reading. Refused bytes are reported through the struct's
 * `error`, so look there first: an early return leaves the other fields at their defaults or
 * partly filled. BMP and WAVE numbers are read low byte first, MIDI numbers high byte first. The
 * number readers check no bounds, which leaves that to their callers.
 */
#pragma once

// Readers for the game's content files, written independently of the generators so the
// tests check the files themselves rather than the code that made them.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

// A file that cannot be opened gives an empty vector, which each parser refuses as too short and
// readLines() turns into no lines.
inline std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes 34 12 give 0x1234. Both `at` and `at + 1` must lie inside the vector.
inline uint32_t le16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}
inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return le16(b, at) | (le16(b, at + 2) << 16);
}
// Bytes 00 00 00 06 give 6, the header length parseMidi() asks for.
inline uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    // Full magenta is the colour Allegro treats as transparent in true-colour bitmaps.
    bool isMask() const { return r == 255 && g == 0 && b == 255; }
    // Green weighs most and blue least: pure green gives 153, pure blue 25, white 255.
    int brightness() const { return (r * 3 + g * 6 + b) / 10; }
};

// A 24-bit uncompressed BMP; `error` says why a file is not one.
struct Bmp {
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // top row first
    // Rows lie one after another: in a picture 10 wide, (3, 2) is pixel 23. Coordinates outside
    // the picture are not caught.
    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Bmp parseBmp(const std::vector<uint8_t>& b) {
    Bmp out;
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed fields read
    // below are all present.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        out.error = "not a BMP file";
        return out;
    }
    if (le32(b, 2) != b.size()) {
        out.error = "size field does not match the file";
        return out;
    }
    if (le32(b, 14) < 40 || le16(b, 26) != 1 || le16(b, 28) != 24 || le32(b, 30) != 0) {
        out.error = "not an uncompressed 24-bit BMP";
        return out;
    }
    out.width = static_cast<int>(le32(b, 18));
    // The sign gives the row order: positive means the bottom row is stored first, negative the
    // top row.
    const int32_t h = static_cast<int32_t>(le32(b, 22));
    out.height = h < 0 ? -h : h;
    const size_t offset = le32(b, 10);
    // Each stored row is padded to a multiple of 4 bytes: 5 pixels take 15 bytes and fill 16.
    const size_t row = (static_cast<size_t>(out.width) * 3 + 3) & ~size_t{3};
    if (out.width <= 0 || out.height <= 0 || offset + row * out.height > b.size()) {
        out.error = "pixel data missing";
        return out;
    }
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Turns a bottom-up file over: with height 3, row 0 comes from stored row 2.
        const int stored = h > 0 ? out.height - 1 - y : y;
        const uint8_t* p = &b[offset + row * stored];
        for (int x = 0; x < out.width; ++x) {
            // The file stores blue, green, red, so the bytes are taken in reverse.
            out.pixels[static_cast<size_t>(y) * out.width + x] = {p[x * 3 + 2], p[x * 3 + 1],
                                                                  p[x * 3]};
        }
    }
    return out;
}

// PCM WAVE: the format fields and the samples as -1..1.
struct Wav {
    std::string error;
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<double> samples;
};

inline Wav parseWav(const std::vector<uint8_t>& b) {
    Wav out;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        out.error = "not a RIFF WAVE file";
        return out;
    }
    // The RIFF size leaves out the first 8 bytes: a 44-byte file says 36.
    if (le32(b, 4) + 8 != b.size()) {
        out.error = "RIFF size does not match the file";
        return out;
    }
    bool haveFormat = false;
    // Walks the chunks in file order and passes over the ones it does not know.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const size_t size = le32(b, at + 4);
        if (at + 8 + size > b.size()) {
            out.error = "chunk " + id + " runs past the end";
            return out;
        }
        if (id == "fmt ") {
            out.format = static_cast<int>(le16(b, at + 8));
            out.channels = static_cast<int>(le16(b, at + 10));
            out.rate = static_cast<int>(le32(b, at + 12));
            out.bits = static_cast<int>(le16(b, at + 22));
            haveFormat = true;
        } else if (id == "data" && haveFormat && out.bits == 16) {
            // Reached only after a fmt chunk that said 16 bits. At any other depth the samples
            // stay empty and no error is set, so check `bits` too.
            for (size_t i = 0; i + 1 < size; i += 2) {
                // The cast brings back the sign: 0x8000 becomes -32768 and gives -1.0, while
                // 0x7FFF gives just under 1.
                out.samples.push_back(static_cast<int16_t>(le16(b, at + 8 + i)) / 32768.0);
            }
        }
        // A chunk of odd size is followed by a pad byte its size does not count: size 5 moves on
        // by 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat) {
        out.error = "no fmt chunk";
    }
    return out;
}

// What a Standard MIDI File plays, as far as the tests care.
struct Midi {
    struct Note {
        uint64_t tick;
        int channel;
        int key;
    };
    std::string error;
    int format = -1;
    int trackCount = 0;
    int division = 0;                      // ticks per beat
    double seconds = 0.0;                  // time of the last event, End of Track included
    uint32_t firstTempo = 0;               // microseconds per beat of the first tempo event
    std::map<int, std::set<int>> keys;     // channel -> keys struck
    std::map<int, int> notesOn;            // channel -> number of notes
    std::map<int, long> keySum;            // channel -> sum of the keys of its notes
    std::map<int, std::set<int>> programs; // channel -> programs selected
    int hangingNotes = 0;                  // note-ons never released
    std::vector<Note> notes;               // every note-on, track by track
};

inline Midi parseMidi(const std::vector<uint8_t>& b) {
    Midi out;
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || be32(b, 4) != 6) {
        out.error = "no MThd header";
        return out;
    }
    out.format = (b[8] << 8) | b[9];
    const int declared = (b[10] << 8) | b[11];
    const int division = (b[12] << 8) | b[13];
    // The top bit marks time in SMPTE frames; without it the number is ticks per beat.
    if (division & 0x8000) {
        out.error = "SMPTE time is not used";
        return out;
    }
    out.division = division;
    // Gathers the events of all tracks, since a tempo set in one track changes the timing of the
    // others.
    struct Timed {
        uint64_t tick;
        int kind; // 0 tempo, 1 other
        uint32_t tempo;
    };
    std::vector<Timed> events;
    size_t at = 14;
    for (int t = 0; t < declared; ++t) {
        if (at + 8 > b.size() || std::string(b.begin() + at, b.begin() + at + 4) != "MTrk") {
            out.error = "track " + std::to_string(t) + " missing";
            return out;
        }
        const size_t end = at + 8 + be32(b, at + 4);
        if (end > b.size()) {
            out.error = "track " + std::to_string(t) + " runs past the end";
            return out;
        }
        size_t p = at + 8;
        uint64_t tick = 0;
        int status = 0;
        bool ended = false;
        // Counts per channel and key, so a key struck twice needs two releases.
        std::map<std::pair<int, int>, int> held;
        // Seven bits per byte, the top bit saying that another follows: 81 48 gives 128 + 72 =
        // 200. Moves p, and stops after four bytes or at the track's end.
        auto varLen = [&]() {
            uint32_t v = 0;
            for (int i = 0; i < 4 && p < end; ++i) {
                const uint8_t c = b[p++];
                v = (v << 7) | (c & 0x7F);
                if (!(c & 0x80)) {
                    break;
                }
            }
            return v;
        };
        while (p < end && !ended) {
            tick += varLen();
            if (p >= end) {
                break;
            }
            // A byte below 0x80 here is already data and repeats the last status. p stays on it,
            // so the reads below start there.
            if (b[p] & 0x80) {
                status = b[p++];
            } else if (status == 0) {
                out.error = "running status without a status";
                return out;
            }
            const int type = status & 0xF0;
            const int ch = status & 0x0F;
            if (status == 0xFF) {
                const int meta = b[p++];
                const uint32_t len = varLen();
                if (meta == 0x51 && len == 3) {
                    const uint32_t tempo =
                        (static_cast<uint32_t>(b[p]) << 16) | (b[p + 1] << 8) | b[p + 2];
                    events.push_back({tick, 0, tempo});
                    // First in file order, track by track, not necessarily the earliest in time.
                    if (out.firstTempo == 0) {
                        out.firstTempo = tempo;
                    }
                } else if (meta == 0x2F) {
                    ended = true;
                }
                // Recorded for End of Track as well, so silence after the last note counts in
                // `seconds`. A tempo change adds a second event at the same tick, which takes no
                // time.
                events.push_back({tick, 1, 0});
                p += len;
                // Meta and SysEx events end running status: the next event must bring its own.
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                // varLen() moves p itself. C++17 evaluates the right side first, so the length is
                // added to the moved p.
                p += varLen();
                status = 0;
            } else if (type == 0xC0 || type == 0xD0) {
                // Program change and channel pressure carry one data byte; the other channel
                // messages carry two.
                if (type == 0xC0) {
                    out.programs[ch].insert(b[p]);
                }
                p += 1;
                events.push_back({tick, 1, 0});
            } else {
                const int key = b[p];
                const int velocity = b[p + 1];
                p += 2;
                // A note-on with velocity 0 is a release, so it falls through to the branch below.
                if (type == 0x90 && velocity > 0) {
                    out.keys[ch].insert(key);
                    ++out.notesOn[ch];
                    out.keySum[ch] += key;
                    out.notes.push_back({tick, ch, key});
                    ++held[{ch, key}];
                } else if (type == 0x80 || type == 0x90) {
                    --held[{ch, key}];
                }
                events.push_back({tick, 1, 0});
            }
        }
        if (!ended) {
            out.error = "track " + std::to_string(t) + " has no End of Track";
            return out;
        }
        for (const auto& [note, count] : held) {
            // A key released more often than struck has a negative count and adds nothing.
            out.hangingNotes += count > 0 ? count : 0;
        }
        at = end;
        ++out.trackCount;
    }
    // Seconds from ticks through the tempo map (500000 us per beat until told otherwise).
    std::stable_sort(events.begin(), events.end(),
                     [](const Timed& left, const Timed& right) { return left.tick < right.tick; });
    double seconds = 0.0;
    uint64_t last = 0;
    uint32_t tempo = 500000;
    for (const Timed& e : events) {
        // 960 ticks at 480 per beat and 500000 us per beat make 1 second. The time is added before
        // the tempo changes, so a new tempo counts only from its own tick on.
        seconds += static_cast<double>(e.tick - last) * tempo / 1e6 / division;
        last = e.tick;
        if (e.kind == 0) {
            tempo = e.tempo;
        }
    }
    out.seconds = seconds;
    return out;
}

// Lines of a text file; LF, CR LF and a lone CR all end a line.
inline std::vector<std::string> readLines(const std::string& path) {
    const std::vector<uint8_t> b = readFile(path);
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\n' || b[i] == '\r') {
            lines.push_back(line);
            line.clear();
            // Takes CR LF as one ending; otherwise each such line would be followed by an empty
            // one.
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += static_cast<char>(b[i]);
        }
    }
    // Keeps a last line without an ending: "a\nb" and "a\nb\n" both give two lines.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace content
