/*
 * Judges BMP, WAVE and MIDI bytes and answers with the first fault met, or with an empty fault
 * when there is none. A picture is judged from its headers and the total size alone, a sound by
 * stepping from chunk to chunk, a song by stepping from track to track and through the events
 * inside each. A claimed length is compared with the bytes that remain before it moves the
 * position on, so the position never passes the end. Nothing is kept between calls.
 */
#include "resources/filecheck.h"

#include <cstring>

namespace FileCheck {
namespace {

// These readers check no bounds: the caller must already know that the 2 or 4 bytes are there.
// Working byte by byte, they accept any alignment and any host byte order; 44 AC (hex) gives
// 0xAC44, 44100.
uint32_t le16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t le32(const uint8_t* p) {
    return le16(p) | (le16(p + 2) << 16);
}
// The big-endian pair serves MIDI, whose numbers put the high byte first: 01 E0 (hex) gives 480.
uint32_t be16(const uint8_t* p) {
    return (p[0] << 8) | p[1];
}
uint32_t be32(const uint8_t* p) {
    return (be16(p) << 16) | be16(p + 2);
}

// V is Verdict or a type derived from it. The fault must not be empty, since an empty one reads as
// a pass; a refused picture keeps its sides at 0.
template <typename V> V refuse(const char* fault) {
    V verdict;
    verdict.fault = fault;
    return verdict;
}

// BMP layout: a 14-byte file header, then the 40-byte information header.
constexpr std::size_t FILE_HEADER = 14;
constexpr std::size_t INFO_HEADER = 40;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
// The palette the library reads at most: 256 entries of 4 bytes.
constexpr std::size_t MAX_PALETTE_BYTES = std::size_t{256} * 4;

} // namespace

PictureVerdict checkPicture(const uint8_t* data, std::size_t size) {
    if (size < FILE_HEADER + INFO_HEADER || data[0] != 'B' || data[1] != 'M') {
        return refuse<PictureVerdict>("not a BMP picture");
    }
    // The fixed field offsets used below hold for the 40-byte header, so its size is settled
    // before they are read.
    if (le32(data + FILE_HEADER) != INFO_HEADER) {
        return refuse<PictureVerdict>("BMP header of an unsupported kind");
    }
    const int32_t width = static_cast<int32_t>(le32(data + 18));
    const int32_t height = static_cast<int32_t>(le32(data + 22));
    const uint32_t planes = le16(data + 26);
    const uint32_t bits = le16(data + 28);
    const uint32_t compression = le32(data + 30);
    if (planes != 1) {
        return refuse<PictureVerdict>("BMP with a plane count other than 1");
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return refuse<PictureVerdict>("BMP with an unsupported colour depth");
    }
    // Bit-field masks count only at 16 or 32 bits; the same compression value at 8 bits falls
    // through to the refusal below.
    const bool masks = compression == BI_BITFIELDS && (bits == 16 || bits == 32);
    if (compression != BI_RGB && !masks) {
        return refuse<PictureVerdict>("compressed BMP");
    }
    // Height is signed in the file, so a top-down picture arrives here negative and fails the
    // lower limit.
    const int64_t rows = height;
    if (width < 1 || width > MAX_PICTURE_SIDE || rows < 1 || rows > MAX_PICTURE_SIDE) {
        return refuse<PictureVerdict>("BMP size outside 1 to 8192 pixels a side");
    }
    // The library reads the masks, or the palette up to the pixel offset, right after the
    // headers, and the pixels straight after that.
    const std::size_t headers = FILE_HEADER + INFO_HEADER + (masks ? 12 : 0);
    const std::size_t offset = le32(data + 10);
    // Bounds the palette the library would read: without masks the pixels may start at byte 54 +
    // 1024 = 1078 at the latest, with masks at 1090.
    if (offset > headers + MAX_PALETTE_BYTES) {
        return refuse<PictureVerdict>("BMP pixels too far from the header");
    }
    // An offset inside the headers, 0 included, counts as pixels starting right after them.
    const std::size_t start = offset > headers ? offset : headers;
    // Rows are padded to a multiple of 4 bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32
    // = 8 words, so 32 bytes rather than 30.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // Testing start first keeps size - start from wrapping around. The product cannot overflow
    // either, as both sides are at most 8192 by now: 32768 * 8192 bytes is 2^28.
    if (start > size || rowBytes * static_cast<std::size_t>(rows) > size - start) {
        return refuse<PictureVerdict>("BMP shorter than the pixels it claims");
    }
    PictureVerdict verdict;
    verdict.width = width;
    verdict.height = static_cast<int>(rows);
    return verdict;
}

Verdict checkSample(const uint8_t* data, std::size_t size) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return refuse<Verdict>("not a RIFF WAVE sound");
    }
    bool format = false;
    bool sound = false;
    uint32_t channels = 0;
    uint32_t bits = 0;
    // Chunks begin after "RIFF", a 4-byte size and "WAVE". That size is not looked at; the real
    // number of bytes decides.
    std::size_t at = 12;
    // The library stops at the first read of a chunk name that comes back short.
    while (size - at >= 4) {
        if (size - at < 8) {
            return refuse<Verdict>("WAVE chunk header cut short");
        }
        const uint8_t* chunk = data + at;
        const std::size_t length = le32(chunk + 4);
        // Keeps `at` no greater than `size` after the step at the bottom of the loop, which the
        // unsigned subtractions above depend on.
        if (length > size - at - 8) {
            return refuse<Verdict>("WAVE chunk runs past the end of the file");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (format || sound) {
                return refuse<Verdict>("WAVE format chunk out of place");
            }
            // The fields read below end at byte 24 of the chunk, which is its 8-byte header plus
            // these 16.
            if (length < 16) {
                return refuse<Verdict>("WAVE format chunk too short");
            }
            channels = le16(chunk + 10);
            const uint32_t rate = le32(chunk + 12);
            bits = le16(chunk + 22);
            if (le16(chunk + 8) != 1 || (channels != 1 && channels != 2) ||
                (bits != 8 && bits != 16)) {
                return refuse<Verdict>("WAVE sound other than 8 or 16-bit PCM, mono or stereo");
            }
            if (rate < static_cast<uint32_t>(MIN_SAMPLE_RATE) ||
                rate > static_cast<uint32_t>(MAX_SAMPLE_RATE)) {
                return refuse<Verdict>("WAVE sample rate outside 1000 to 96000 Hz");
            }
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A second data chunk would make the library build a second sample and lose
            // the first.
            if (!format || sound) {
                return refuse<Verdict>("WAVE data chunk out of place");
            }
            // Bytes per frame come from the format chunk, hence the order enforced above: 16-bit
            // stereo gives 2 * 16 / 8 = 4, so 3 bytes are refused here and 10 bytes below, for the
            // 2 left over.
            if (length < channels * bits / 8) {
                return refuse<Verdict>("WAVE sound without samples");
            }
            // The library reads whole frames and goes on to the next chunk right after the
            // last of them: a part frame left over would be read as the next chunk's name.
            if (length % (channels * bits / 8) != 0) {
                return refuse<Verdict>("WAVE data not a whole number of sample frames");
            }
            sound = true;
        }
        // Chunks of other names are stepped over unread. An odd length is not rounded up: 5 bytes
        // of content move the position by 13.
        at += 8 + length;
    }
    if (!sound) {
        return refuse<Verdict>("WAVE file without sound data");
    }
    return Verdict{};
}

namespace {

// One track's bytes and a read position; every read stays inside the track.
class TrackWalk {
  public:
    TrackWalk(const uint8_t* begin, std::size_t length) : p(begin), end(begin + length) {}

    bool done() const { return p == end; }
    bool byte(uint32_t& out) {
        if (p == end) {
            return false;
        }
        out = *p++;
        return true;
    }
    // A variable-length quantity: at most 4 bytes, the last without its top bit.
    bool number(uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            uint32_t c = 0;
            if (!byte(c)) {
                return false;
            }
            out = (out << 7) | (c & 0x7F);
            if (!(c & 0x80)) {
                return true;
            }
        }
        return false;
    }
    bool skip(uint32_t count) {
        // Compares with what is left instead of moving first, so p never points beyond end.
        if (count > static_cast<std::size_t>(end - p)) {
            return false;
        }
        p += count;
        return true;
    }
    const uint8_t* here() const { return p; }

  private:
    const uint8_t* p;
    const uint8_t* end;
};

// Returns null for a good track, otherwise the fault text. In `running`, 0 means no status to
// repeat, which cannot clash with a real one as those start at 0x80.
const char* walkTrack(TrackWalk walk) {
    uint32_t running = 0;
    while (!walk.done()) {
        uint32_t delta = 0;
        uint32_t status = 0;
        if (!walk.number(delta) || !walk.byte(status)) {
            return "MIDI event cut short";
        }
        // For a channel message `first` ends up as its first data byte. After 90 3C 40, an event
        // of 3E 40 (hex) repeats status 0x90 with 0x3E as `first`.
        uint32_t first = status;
        if (status < 0x80) {
            // Running status: the byte just read is the first data byte.
            if (running == 0) {
                return "MIDI running status without a channel message before it";
            }
            status = running;
        } else if (status < 0xF0) {
            running = status;
            if (!walk.byte(first)) {
                return "MIDI event cut short";
            }
        }
        if (status < 0xF0) {
            const uint32_t kind = status & 0xF0;
            uint32_t second = 0;
            // Kinds 0xC0 and 0xD0 carry a single data byte; `second` then stays 0 and passes the
            // range test.
            if (kind != 0xC0 && kind != 0xD0 && !walk.byte(second)) {
                return "MIDI event cut short";
            }
            if (first > 0x7F || second > 0x7F) {
                return "MIDI data byte above 127";
            }
            continue;
        }
        // System messages end any running status.
        running = 0;
        uint32_t length = 0;
        if (status == 0xF0 || status == 0xF7) {
            if (!walk.number(length) || !walk.skip(length)) {
                return "MIDI system exclusive message runs past its track";
            }
            continue;
        }
        if (status != 0xFF) {
            return "MIDI system message not allowed in a file";
        }
        uint32_t type = 0;
        if (!walk.byte(type) || type > 0x7F || !walk.number(length)) {
            return "MIDI meta event cut short";
        }
        // Remembered before the skip, but read only once the skip has shown that the payload lies
        // inside the track.
        const uint8_t* payload = walk.here();
        if (!walk.skip(length)) {
            return "MIDI meta event runs past its track";
        }
        if (type == 0x51) {
            if (length != 3) {
                return "MIDI tempo event not 3 bytes long";
            }
            // High byte first: 07 A1 20 (hex) is 500000 microseconds a beat, or 120 beats a
            // minute.
            const uint32_t tempo = (payload[0] << 16) | (payload[1] << 8) | payload[2];
            if (tempo < MIN_TEMPO) {
                return "MIDI tempo too fast";
            }
        } else if (type == 0x2F) {
            // Bytes after End of Track are refused, so the event has to fall exactly on the length
            // the track header claims.
            if (length != 0 || !walk.done()) {
                return "MIDI End of Track not at the end of its track";
            }
            return nullptr;
        }
    }
    // An empty track ends up here too, as the loop never runs.
    return "MIDI track without End of Track";
}

} // namespace

Verdict checkSong(const uint8_t* data, std::size_t size) {
    if (size < 14 || std::memcmp(data, "MThd", 4) != 0 || be32(data + 4) != 6) {
        return refuse<Verdict>("not a MIDI song");
    }
    const uint32_t format = be16(data + 8);
    const uint32_t tracks = be16(data + 10);
    const uint32_t division = be16(data + 12);
    if (format > 1) {
        return refuse<Verdict>("MIDI song of format 2");
    }
    if (tracks < 1 || tracks > static_cast<uint32_t>(MAX_SONG_TRACKS)) {
        return refuse<Verdict>("MIDI song with no tracks or more than 32");
    }
    // The top bit marks time counted in fractions of a second instead of ticks per beat.
    if (division == 0 || (division & 0x8000)) {
        return refuse<Verdict>("MIDI song without metrical time");
    }
    std::size_t at = 14;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (size - at < 8 || std::memcmp(data + at, "MTrk", 4) != 0) {
            return refuse<Verdict>("MIDI track missing");
        }
        const std::size_t length = be32(data + at + 4);
        if (length > size - at - 8) {
            return refuse<Verdict>("MIDI track runs past the end of the file");
        }
        // The walk gets only this track's bytes, so an event cannot borrow from the next track,
        // and running status starts afresh.
        if (const char* fault = walkTrack(TrackWalk(data + at + 8, length))) {
            return refuse<Verdict>(fault);
        }
        at += 8 + length;
    }
    return Verdict{};
}

} // namespace FileCheck
