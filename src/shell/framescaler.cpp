#include "shell/framescaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "shell/gamemanager.h"

namespace FrameScaler {

int fitScale(int width, int height) {
    int scale = 1;
    while (scale < MAX_SCALE && GameManager::GAME_WIDTH * (scale + 1) <= width &&
           GameManager::GAME_HEIGHT * (scale + 1) <= height) {
        ++scale;
    }
    return scale;
}

Conversion conversionTo(int depth) {
    Conversion c;
    c.sourceRed = _rgb_r_shift_16;
    c.sourceGreen = _rgb_g_shift_16;
    c.sourceBlue = _rgb_b_shift_16;
    c.bytes = depth == 15 || depth == 16 ? 2 : depth == 24 ? 3 : 4;
    c.redBits = c.bytes == 2 ? 5 : 8;
    c.greenBits = depth == 15 ? 5 : depth == 16 ? 6 : 8;
    c.blueBits = c.redBits;
    switch (depth) {
    case 15:
        c.red = _rgb_r_shift_15;
        c.green = _rgb_g_shift_15;
        c.blue = _rgb_b_shift_15;
        break;
    case 16:
        c.red = _rgb_r_shift_16;
        c.green = _rgb_g_shift_16;
        c.blue = _rgb_b_shift_16;
        break;
    case 24:
        c.red = _rgb_r_shift_24;
        c.green = _rgb_g_shift_24;
        c.blue = _rgb_b_shift_24;
        break;
    default:
        c.red = _rgb_r_shift_32;
        c.green = _rgb_g_shift_32;
        c.blue = _rgb_b_shift_32;
        break;
    }
    return c;
}

namespace {

// The 8-bit levels a 16-bit window showed on a deeper X display. Red and blue are the
// library's own expansion of 5 bits (getr, getb): the bits repeated, 8.25 times the value.
// Green is the X driver's: it converts a 5-6-5 pixel a byte at a time, the high byte
// bringing red and the upper three bits of green, the low byte the lower three bits of green
// and blue, and the two parts of green are added: 0, 32, 64, 97, 129, 162, 194, 226 for the
// upper bits and 0, 4, 8, 12, 16, 20, 24, 29 for the lower, one off the library's getg in
// half of its 64 levels. Each part is a multiplication by a constant, the high 16 bits of the
// product kept (as SSE2's PMULHUW does) with the bits placed as below.
constexpr uint32_t FIVE_BITS_AT_11 = 264;  // x << 11 -> (x << 3) | (x >> 2)
constexpr uint32_t GREEN_HIGH_AT_8 = 8296; // a << 8 -> 0, 32, 64, 97, ... 226
constexpr uint32_t GREEN_LOW_AT_5 = 8500;  // b << 5 -> 0, 4, 8, ... 24, 29

constexpr uint32_t highHalf(uint32_t value, uint32_t factor) {
    return (value * factor) >> 16;
}

} // namespace

uint32_t convert(uint16_t pixel, const Conversion& c) {
    const uint32_t red = (pixel >> c.sourceRed) & 0x1f;
    const uint32_t green = (pixel >> c.sourceGreen) & 0x3f;
    const uint32_t blue = (pixel >> c.sourceBlue) & 0x1f;
    const uint32_t red8 = highHalf(red << 11, FIVE_BITS_AT_11);
    const uint32_t green8 =
        highHalf((green >> 3) << 8, GREEN_HIGH_AT_8) + highHalf((green & 7) << 5, GREEN_LOW_AT_5);
    const uint32_t blue8 = highHalf(blue << 11, FIVE_BITS_AT_11);
    return ((red8 >> (8 - c.redBits)) << c.red) | ((green8 >> (8 - c.greenBits)) << c.green) |
           ((blue8 >> (8 - c.blueBits)) << c.blue);
}

Surface surfaceOf(BITMAP* bitmap) {
    if (!bitmap || bitmap->h < 1) {
        return {};
    }
    const std::ptrdiff_t pitch = bitmap->h > 1 ? bitmap->line[1] - bitmap->line[0] : 0;
    for (int y = 1; y < bitmap->h; ++y) {
        if (bitmap->line[y] != bitmap->line[0] + pitch * y) {
            return {};
        }
    }
    return {bitmap->line[0], pitch, bitmap->w, bitmap->h};
}

namespace {

// Screen pixels of 2, 3 or 4 bytes, in the machine's byte order as the library keeps them
// in a bitmap's lines (a 24-bit one holds the three low bytes of the value, lowest first).
void put(uint8_t* at, uint32_t pixel, int bytes) {
    if (bytes == 2) {
        const auto value = static_cast<uint16_t>(pixel);
        std::memcpy(at, &value, 2);
    } else if (bytes == 4) {
        std::memcpy(at, &pixel, 4);
    } else {
        at[0] = static_cast<uint8_t>(pixel);
        at[1] = static_cast<uint8_t>(pixel >> 8);
        at[2] = static_cast<uint8_t>(pixel >> 16);
    }
}

// The screen's layout is the frame's own: a 16-bit screen, whose layout the frame's is.
bool unchanged(const Conversion& c) {
    return c.bytes == 2 && c.redBits == 5 && c.greenBits == 6 && c.blueBits == 5 &&
           c.red == c.sourceRed && c.green == c.sourceGreen && c.blue == c.sourceBlue;
}

#if defined(__SSE2__)

bool byteAligned(int shift) {
    return shift == 0 || shift == 8 || shift == 16 || shift == 24;
}

// Eight frame pixels as 8-bit red, green and blue in 16-bit lanes, by the rules above.
struct Levels {
    __m128i red;
    __m128i green;
    __m128i blue;
};

class Converter8 {
  public:
    explicit Converter8(const Conversion& c)
        : sourceRed(_mm_cvtsi32_si128(c.sourceRed)), sourceGreen(_mm_cvtsi32_si128(c.sourceGreen)),
          sourceBlue(_mm_cvtsi32_si128(c.sourceBlue)) {}

    Levels levels(__m128i pixels) const {
        const __m128i red = _mm_slli_epi16(_mm_srl_epi16(pixels, sourceRed), 11);
        // Green's six bits at 5, whatever lay above them gone.
        const __m128i green =
            _mm_srli_epi16(_mm_slli_epi16(_mm_srl_epi16(pixels, sourceGreen), 10), 5);
        const __m128i blue = _mm_slli_epi16(_mm_srl_epi16(pixels, sourceBlue), 11);
        const __m128i greenHigh = _mm_and_si128(green, _mm_set1_epi16(0x0700));
        const __m128i greenLow = _mm_and_si128(green, _mm_set1_epi16(0x00e0));
        return {_mm_mulhi_epu16(red, fiveBits),
                _mm_add_epi16(_mm_mulhi_epu16(greenHigh, _mm_set1_epi16(GREEN_HIGH_AT_8)),
                              _mm_mulhi_epu16(greenLow, _mm_set1_epi16(GREEN_LOW_AT_5))),
                _mm_mulhi_epu16(blue, fiveBits)};
    }

  private:
    __m128i sourceRed;
    __m128i sourceGreen;
    __m128i sourceBlue;
    const __m128i fiveBits = _mm_set1_epi16(FIVE_BITS_AT_11);
};

// The levels of eight pixels in the game's own layout (red 11, green 5, blue 0), each part
// moved into place with a constant shift.
Levels gameLevels(__m128i pixels) {
    const __m128i fiveBits = _mm_set1_epi16(FIVE_BITS_AT_11);
    const __m128i red = _mm_and_si128(pixels, _mm_set1_epi16(static_cast<short>(0xf800)));
    const __m128i greenHigh = _mm_and_si128(pixels, _mm_set1_epi16(0x0700));
    const __m128i greenLow = _mm_and_si128(pixels, _mm_set1_epi16(0x00e0));
    return {_mm_mulhi_epu16(red, fiveBits),
            _mm_add_epi16(_mm_mulhi_epu16(greenHigh, _mm_set1_epi16(GREEN_HIGH_AT_8)),
                          _mm_mulhi_epu16(greenLow, _mm_set1_epi16(GREEN_LOW_AT_5))),
            _mm_mulhi_epu16(_mm_slli_epi16(pixels, 11), fiveBits)};
}

// Four-byte screen pixels whose channels start at whole bytes: each 32-bit pixel is built
// from a low and a high 16-bit half. A channel's shift in the half it does not fall in is
// 16, which clears it. The everyday case, the game's layout to red 16, green 8, blue 0,
// takes a shorter way.
template <bool EVERYDAY> class FourBytes {
  public:
    explicit FourBytes(const Conversion& c)
        : converter(c), redLow(low(c.red)), greenLow(low(c.green)), blueLow(low(c.blue)),
          redHigh(high(c.red)), greenHigh(high(c.green)), blueHigh(high(c.blue)) {}

    // Eight pixels: the lower four in `first`, the upper in `second`.
    void convert(const uint8_t* source, __m128i& first, __m128i& second) const {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        const Levels l = EVERYDAY ? gameLevels(pixels) : converter.levels(pixels);
        __m128i lowHalf;
        __m128i highHalf;
        if constexpr (EVERYDAY) {
            lowHalf = _mm_or_si128(_mm_slli_epi16(l.green, 8), l.blue);
            highHalf = l.red;
        } else {
            lowHalf = _mm_or_si128(
                _mm_or_si128(_mm_sll_epi16(l.red, redLow), _mm_sll_epi16(l.green, greenLow)),
                _mm_sll_epi16(l.blue, blueLow));
            highHalf = _mm_or_si128(
                _mm_or_si128(_mm_sll_epi16(l.red, redHigh), _mm_sll_epi16(l.green, greenHigh)),
                _mm_sll_epi16(l.blue, blueHigh));
        }
        first = _mm_unpacklo_epi16(lowHalf, highHalf);
        second = _mm_unpackhi_epi16(lowHalf, highHalf);
    }

  private:
    static __m128i low(int shift) { return _mm_cvtsi32_si128(shift < 16 ? shift : 16); }
    static __m128i high(int shift) { return _mm_cvtsi32_si128(shift >= 16 ? shift - 16 : 16); }

    Converter8 converter;
    __m128i redLow;
    __m128i greenLow;
    __m128i blueLow;
    __m128i redHigh;
    __m128i greenHigh;
    __m128i blueHigh;
};

void store(uint8_t* at, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value);
}

// Eight pixels of four bytes written `SCALE` times each, in order.
template <int SCALE> void storeScaled(uint8_t* at, __m128i first, __m128i second) {
    if constexpr (SCALE == 1) {
        store(at, first);
        store(at + 16, second);
    } else if constexpr (SCALE == 2) {
        store(at, _mm_unpacklo_epi32(first, first));
        store(at + 16, _mm_unpackhi_epi32(first, first));
        store(at + 32, _mm_unpacklo_epi32(second, second));
        store(at + 48, _mm_unpackhi_epi32(second, second));
    } else {
        static_assert(SCALE == 4);
        store(at, _mm_shuffle_epi32(first, 0x00));
        store(at + 16, _mm_shuffle_epi32(first, 0x55));
        store(at + 32, _mm_shuffle_epi32(first, 0xaa));
        store(at + 48, _mm_shuffle_epi32(first, 0xff));
        store(at + 64, _mm_shuffle_epi32(second, 0x00));
        store(at + 80, _mm_shuffle_epi32(second, 0x55));
        store(at + 96, _mm_shuffle_epi32(second, 0xaa));
        store(at + 112, _mm_shuffle_epi32(second, 0xff));
    }
}

// Converts `count` pixels into `row`, each `SCALE` times; how many it did (a multiple of 8).
template <bool EVERYDAY, int SCALE>
int fourByteRow(const uint8_t* source, int count, const Conversion& c, uint8_t* row) {
    const FourBytes<EVERYDAY> four(c);
    int done = 0;
    for (; done + 8 <= count; done += 8) {
        __m128i first;
        __m128i second;
        four.convert(source + 2 * done, first, second);
        storeScaled<SCALE>(row + 4 * SCALE * done, first, second);
    }
    return done;
}

template <bool EVERYDAY>
int fourByteRow(const uint8_t* source, int count, const Conversion& c, int scale, uint8_t* row) {
    switch (scale) {
    case 1:
        return fourByteRow<EVERYDAY, 1>(source, count, c, row);
    case 2:
        return fourByteRow<EVERYDAY, 2>(source, count, c, row);
    case 4:
        return fourByteRow<EVERYDAY, 4>(source, count, c, row);
    default:
        return 0;
    }
}

// Two-byte screen pixels (15 or 16 bits) at any layout: each level cut to its bits and
// shifted into place.
int twoByteRow(const uint8_t* source, int count, const Conversion& c, int scale, uint8_t* row) {
    if (scale != 1 && scale != 2) {
        return 0;
    }
    const Converter8 converter(c);
    const __m128i redCut = _mm_cvtsi32_si128(8 - c.redBits);
    const __m128i greenCut = _mm_cvtsi32_si128(8 - c.greenBits);
    const __m128i blueCut = _mm_cvtsi32_si128(8 - c.blueBits);
    const __m128i red = _mm_cvtsi32_si128(c.red);
    const __m128i green = _mm_cvtsi32_si128(c.green);
    const __m128i blue = _mm_cvtsi32_si128(c.blue);
    int done = 0;
    for (; done + 8 <= count; done += 8) {
        const Levels l =
            converter.levels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 2 * done)));
        const __m128i pixels =
            _mm_or_si128(_mm_or_si128(_mm_sll_epi16(_mm_srl_epi16(l.red, redCut), red),
                                      _mm_sll_epi16(_mm_srl_epi16(l.green, greenCut), green)),
                         _mm_sll_epi16(_mm_srl_epi16(l.blue, blueCut), blue));
        if (scale == 1) {
            store(row + 2 * done, pixels);
        } else {
            store(row + 4 * done, _mm_unpacklo_epi16(pixels, pixels));
            store(row + 4 * done + 16, _mm_unpackhi_epi16(pixels, pixels));
        }
    }
    return done;
}

bool everyday(const Conversion& c) {
    return c.sourceRed == 11 && c.sourceGreen == 5 && c.sourceBlue == 0 && c.red == 16 &&
           c.green == 8 && c.blue == 0;
}

#if defined(__GNUC__) && defined(__x86_64__)
// Sixteen pixels at a time, the everyday case at 1x, on machines with AVX2: the same steps
// as gameLevels and FourBytes in 256-bit registers. The pixels' quarters are swapped first,
// so that the unpacking, which works within each half of a register, leaves them in order.
__attribute__((target("avx2"))) int everydayRowAvx2(const uint8_t* source, int count,
                                                    uint8_t* row) {
    const __m256i fiveBits = _mm256_set1_epi16(FIVE_BITS_AT_11);
    const __m256i redMask = _mm256_set1_epi16(static_cast<short>(0xf800));
    const __m256i greenHighMask = _mm256_set1_epi16(0x0700);
    const __m256i greenLowMask = _mm256_set1_epi16(0x00e0);
    const __m256i greenHighFactor = _mm256_set1_epi16(GREEN_HIGH_AT_8);
    const __m256i greenLowFactor = _mm256_set1_epi16(GREEN_LOW_AT_5);
    int done = 0;
    for (; done + 16 <= count; done += 16) {
        const __m256i pixels = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 2 * done)), 0xd8);
        const __m256i red = _mm256_mulhi_epu16(_mm256_and_si256(pixels, redMask), fiveBits);
        const __m256i green = _mm256_add_epi16(
            _mm256_mulhi_epu16(_mm256_and_si256(pixels, greenHighMask), greenHighFactor),
            _mm256_mulhi_epu16(_mm256_and_si256(pixels, greenLowMask), greenLowFactor));
        const __m256i blue = _mm256_mulhi_epu16(_mm256_slli_epi16(pixels, 11), fiveBits);
        const __m256i lowHalf = _mm256_or_si256(_mm256_slli_epi16(green, 8), blue);
        auto* at = reinterpret_cast<__m256i*>(row + 4 * done);
        _mm256_storeu_si256(at, _mm256_unpacklo_epi16(lowHalf, red));
        _mm256_storeu_si256(at + 1, _mm256_unpackhi_epi16(lowHalf, red));
    }
    return done;
}
bool hasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#else
int everydayRowAvx2(const uint8_t*, int, uint8_t*) {
    return 0;
}
bool hasAvx2() {
    return false;
}
#endif

// The pixels of a row the eight-at-a-time ways took, each `scale` times into `row`.
int wideRow(const uint8_t* source, int count, const Conversion& c, int scale, uint8_t* row) {
    if (c.bytes == 4 && c.redBits == 8 && c.greenBits == 8 && c.blueBits == 8 &&
        byteAligned(c.red) && byteAligned(c.green) && byteAligned(c.blue)) {
        if (!everyday(c)) {
            return fourByteRow<false>(source, count, c, scale, row);
        }
        const int wide = scale == 1 && hasAvx2() ? everydayRowAvx2(source, count, row) : 0;
        return wide + fourByteRow<true>(source + 2 * wide, count - wide, c, scale,
                                        row + 4 * static_cast<std::ptrdiff_t>(scale) * wide);
    }
    if (c.bytes == 2) {
        return twoByteRow(source, count, c, scale, row);
    }
    return 0;
}

#else

int wideRow(const uint8_t*, int, const Conversion&, int, uint8_t*) {
    return 0;
}

#endif

// Pixels of `bytes` bytes, each written `scale` times into `row`.
void widen(const uint8_t* pixels, int count, int bytes, int scale, uint8_t* row) {
    for (int x = 0; x < count; ++x) {
        for (int k = 0; k < scale; ++k) {
            std::memcpy(row, pixels + static_cast<std::ptrdiff_t>(x) * bytes,
                        static_cast<std::size_t>(bytes));
            row += bytes;
        }
    }
}

// One frame row into the screen line `row`, each pixel `scale` times: eight at a time where
// a way for this layout exists (at the other scales through a short run converted once and
// then widened), the rest one by one.
void scaleRow(const uint8_t* source, int width, const Conversion& c, int scale, uint8_t* row) {
    const int bytes = c.bytes;
    if (unchanged(c) && scale == 1) {
        std::memcpy(row, source, static_cast<std::size_t>(width) * 2);
        return;
    }
    int x = wideRow(source, width, c, scale, row);
    if (x == 0 && scale > 1) {
        constexpr int RUN = 64;
        uint8_t run[RUN * 4];
        while (x < width) {
            const int count = std::min(RUN, width - x);
            const int converted = wideRow(source + 2 * x, count, c, 1, run);
            widen(run, converted, bytes, scale,
                  row + static_cast<std::ptrdiff_t>(x) * scale * bytes);
            x += converted;
            if (converted < count) {
                break;
            }
        }
    }
    for (; x < width; ++x) {
        uint16_t pixel = 0;
        std::memcpy(&pixel, source + 2 * x, 2);
        uint8_t* at = row + static_cast<std::ptrdiff_t>(x) * scale * bytes;
        put(at, convert(pixel, c), bytes);
        for (int k = 1; k < scale; ++k) {
            std::memcpy(at + k * bytes, at, static_cast<std::size_t>(bytes));
        }
    }
}

// Copies a built line to the target, through the cache or streamed past it.
void writeLine(uint8_t* to, const uint8_t* from, std::size_t bytes, bool streamed) {
#if defined(__SSE2__)
    if (!streamed) {
        std::memcpy(to, from, bytes);
        return;
    }
    const auto head = std::min(bytes, (16 - reinterpret_cast<std::uintptr_t>(to) % 16) % 16);
    std::memcpy(to, from, head);
    std::size_t done = head;
    for (; done + 16 <= bytes; done += 16) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + done),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done)));
    }
    std::memcpy(to + done, from + done, bytes - done);
#else
    (void)streamed;
    std::memcpy(to, from, bytes);
#endif
}

void finishWriting() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace

void draw(BITMAP* frame, const Surface& target, int x, int y, int scale,
          const Conversion& conversion) {
    if (!frame || !target.pixels || bitmap_color_depth(frame) != 16 || scale < 1 ||
        conversion.bytes < 2 || conversion.bytes > 4) {
        return;
    }
    const int width = frame->w;
    const int height = frame->h;
    if (x < 0 || y < 0 || x + width * scale > target.width || y + height * scale > target.height) {
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * scale * conversion.bytes;
    uint8_t* first =
        target.pixels + target.pitch * y + static_cast<std::ptrdiff_t>(x) * conversion.bytes;
    // Each scaled line is built once, in the target's first line of the block or (streamed)
    // where it stays in the cache, then copied to the block's other lines.
    static thread_local std::vector<uint8_t> built;
    if (target.streamed) {
        built.resize(rowBytes);
    }
    for (int sy = 0; sy < height; ++sy) {
        uint8_t* line = first + target.pitch * sy * scale;
        uint8_t* row = target.streamed ? built.data() : line;
        scaleRow(frame->line[sy], width, conversion, scale, row);
        for (int k = target.streamed ? 0 : 1; k < scale; ++k) {
            writeLine(line + target.pitch * k, row, rowBytes, target.streamed);
        }
    }
    if (target.streamed) {
        finishWriting();
    }
}

} // namespace FrameScaler
