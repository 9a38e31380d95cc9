#pragma once

// Builders of small content files for the checks' tests and the broken-file table.

#include <cstdint>
#include <string>
#include <vector>

namespace filebytes {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, std::size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
inline void put32(Bytes& b, std::size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// An uncompressed BMP with a 40-byte header; the pixels are whatever rows the size asks
// for, or `pixelBytes` bytes when given (-1: exactly what the header claims).
inline Bytes bmp(int32_t width, int32_t height, int bits = 24, long pixelBytes = -1,
                 uint32_t compression = 0) {
    const long rows = height < 0 ? -static_cast<long>(height) : height;
    const long row = (static_cast<long>(width) * bits + 31) / 32 * 4;
    const long palette = bits <= 8 ? (1L << bits) * 4 : 0;
    const long pixels = pixelBytes >= 0 ? pixelBytes : row * rows;
    Bytes b(static_cast<std::size_t>(54 + palette + pixels), 0x40);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<uint32_t>(b.size()));
    put32(b, 6, 0);
    put32(b, 10, static_cast<uint32_t>(54 + palette));
    put32(b, 14, 40);
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, static_cast<uint32_t>(bits));
    put32(b, 30, compression);
    put32(b, 34, static_cast<uint32_t>(pixels));
    for (std::size_t i = 38; i < 54; ++i) {
        b[i] = 0;
    }
    return b;
}

// A RIFF WAVE file: a fmt chunk, then a data chunk of `frames` sample frames.
inline Bytes wav(int channels = 1, int bits = 16, uint32_t rate = 22050, uint32_t frames = 8,
                 uint16_t format = 1) {
    const uint32_t data = frames * channels * bits / 8;
    Bytes b(44 + data, 0);
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const std::size_t at[] = {0, 8, 12, 36};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            b[at[i] + j] = static_cast<uint8_t>(tags[i][j]);
        }
    }
    put32(b, 4, static_cast<uint32_t>(b.size() - 8));
    put32(b, 16, 16);
    put16(b, 20, format);
    put16(b, 22, static_cast<uint32_t>(channels));
    put32(b, 24, rate);
    put32(b, 28, rate * channels * bits / 8);
    put16(b, 32, static_cast<uint32_t>(channels * bits / 8));
    put16(b, 34, static_cast<uint32_t>(bits));
    put32(b, 40, data);
    return b;
}

// A song with one track holding the given events (delta times included) and End of Track.
inline Bytes midi(const Bytes& events, uint16_t division = 96, uint16_t tracks = 1) {
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0};
    b.push_back(tracks >> 8);
    b.push_back(tracks & 0xFF);
    b.push_back(division >> 8);
    b.push_back(division & 0xFF);
    for (uint16_t t = 0; t < tracks; ++t) {
        Bytes track = events;
        track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
        const uint32_t n = static_cast<uint32_t>(track.size());
        b.insert(b.end(),
                 {'M', 'T', 'r', 'k', static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                  static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
        b.insert(b.end(), track.begin(), track.end());
    }
    return b;
}

} // namespace filebytes
