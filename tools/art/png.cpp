/*
 * Builds 8-bit PNG files in memory with zlib and writes them to disk. Pixels are first flattened
 * into rows of bytes, then compressed as one block and wrapped in length-prefixed, checksummed
 * chunks. An empty byte vector is the failure signal: it passes from the encoder to the saving
 * step, which turns it into false.
 */
#include "art/png.h"

#include <cstdint>
#include <cstdio>
#include <zlib.h>

namespace art {

namespace {

void putBE32(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 24));
    b.push_back(static_cast<uint8_t>(v >> 16));
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

// The length counts only the data, while the CRC covers the type and the data. An empty chunk such
// as IEND therefore has length 0 but still a CRC over its four type bytes.
void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    putBE32(out, static_cast<uint32_t>(data.size()));
    // An offset rather than a pointer, because the inserts below may reallocate the buffer.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    putBE32(out, static_cast<uint32_t>(crc));
}

// `raw` holds the rows, each a filter byte 0 (none) and then the pixels' channels. Empty
// when zlib fails.
std::vector<uint8_t> encode(int width, int height, uint8_t colourType,
                            const std::vector<uint8_t>& raw) {
    // Worst-case size going in; compress2 overwrites it with the real length.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK) {
        return {};
    }
    // Without this trim the unused tail of the buffer would end up in IDAT.
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBE32(header, static_cast<uint32_t>(width));
    putBE32(header, static_cast<uint32_t>(height));
    header.push_back(8);          // bit depth
    header.push_back(colourType); // 2 truecolour, 6 truecolour with alpha
    header.push_back(0);          // deflate
    header.push_back(0);          // adaptive filtering
    header.push_back(0);          // no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// Empty input returns before fopen, so a failed encode leaves an existing file at the path
// untouched.
bool save(const std::string& path, const std::vector<uint8_t>& out) {
    if (out.empty()) {
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing comes first so that it happens even after a short write; it can also fail itself
    // when buffered bytes are flushed.
    return std::fclose(f) == 0 && ok;
}

// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
uint8_t byteOf(float v) {
    return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

} // namespace

// Needs at least width * height pixels, stored row by row from the top; the size is not checked.
bool writePng(const std::string& path, int width, int height, const std::vector<Pixel>& pixels) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + width * 3));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const Pixel& p = pixels[static_cast<size_t>(y) * width + x];
            raw.push_back(p.r);
            raw.push_back(p.g);
            raw.push_back(p.b);
        }
    }
    return save(path, encode(width, height, 2, raw));
}

std::vector<uint8_t> pngWithAlpha(const Image& img) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(img.height()) * (1 + img.width() * 4));
    for (int y = 0; y < img.height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < img.width(); ++x) {
            const Color& c = img.at(x, y);
            raw.push_back(byteOf(c.r));
            raw.push_back(byteOf(c.g));
            raw.push_back(byteOf(c.b));
            raw.push_back(byteOf(c.a));
        }
    }
    return encode(img.width(), img.height(), 6, raw);
}

bool writePngWithAlpha(const std::string& path, const Image& img) {
    return save(path, pngWithAlpha(img));
}

} // namespace art
