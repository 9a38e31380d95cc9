/*
 * Supplies the arithmetic behind the painter: straight-alpha colour blending, signed distances
 * that are negative inside a shape, lighting for bevelled surfaces, and conversion of a float
 * image to 8-bit pixels and BMP files. A drawing's distance at a point becomes a depth for
 * bevelNormal, whose normal goes to shade. The resulting colours are layered with over in an
 * Image. One of the two flatten functions then turns the image into rows of pixels, top row first,
 * which is the order writeBmp expects and readBmp returns. Colours may exceed 1 until flattening,
 * where they are clamped.
 */
#include "art/image.h"

#include <algorithm>
#include <cstdio>

#include "art/bytes.h"

namespace art {

// A vector of almost no length has no direction to keep, so it becomes (0, 0, 1), facing the
// viewer, instead of being divided by nearly zero.
Vec3 normalize(Vec3 v) {
    const float len = std::sqrt(dot(v, v));
    return len > 1e-9f ? Vec3{v.x / len, v.y / len, v.z / len} : Vec3{0.0f, 0.0f, 1.0f};
}

Color rgb(int r, int g, int b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Straight colours must be weighted by their alpha, summed, then divided by the combined alpha.
// Half-opaque white over opaque black gives a = 0.5 + 1 * 0.5 = 1 and channels of 0.5.
Color over(Color top, Color under) {
    const float a = top.a + under.a * (1.0f - top.a);
    // Two fully transparent colours would otherwise divide zero by zero below.
    if (a <= 0.0f) {
        return {};
    }
    const float k = under.a * (1.0f - top.a);
    return {(top.r * top.a + under.r * k) / a, (top.g * top.a + under.g * k) / a,
            (top.b * top.a + under.b * k) / a, a};
}

Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

Color brighten(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color add(Color c, Color light, float amount) {
    return {c.r + light.r * amount, c.g + light.g * amount, c.b + light.b * amount, c.a};
}

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The edges must differ. With edge0 above edge1 the ramp falls instead of rising. For edges 0 and
// 4, x = 1 gives t = 0.25 and a result of 0.0625 * 2.5, about 0.156.
float smoothstep(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float sdCircle(Vec2 p, Vec2 centre, float radius) {
    return length(p - centre) - radius;
}

float sdEllipse(Vec2 p, Vec2 centre, Vec2 radii) {
    // Scaled-circle approximation: exact on the axes, close enough for sprite outlines.
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    const float k = length(q);
    const float r = std::min(radii.x, radii.y);
    // Scaling by the smaller radius makes the field grow more slowly along the long axis. With
    // radii 20 and 10, a point 10 pixels past the short end yields 10, but one 10 pixels past the
    // long end yields 5.
    return (k - 1.0f) * r;
}

// `half` includes the rounded corners: the box is shrunk by cornerRadius, measured, then grown
// back by the final subtraction. For half (10, 5) and radius 2, the centre has d = (-8, -3), so
// the result is -3 - 2 = -5, the depth below the nearest side.
float sdBox(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius) {
    const Vec2 d{std::fabs(p.x - centre.x) - half.x + cornerRadius,
                 std::fabs(p.y - centre.y) - half.y + cornerRadius};
    const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return length(outside) + std::min(std::max(d.x, d.y), 0.0f) - cornerRadius;
}

float sdCapsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float denom = dot(ba, ba);
    // Coincident end points would divide by zero; h = 0 then makes the capsule a circle around a.
    const float h = denom > 0.0f ? clamp01(dot(pa, ba) / denom) : 0.0f;
    return length(pa - ba * h) - radius;
}

// Needs at least one point. Distances stay squared in the loop so that only one square root is
// taken, and the sign flips at each edge crossing, so the winding direction does not matter.
float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * clamp01(dot(w, e) / dot(e, e));
        d = std::min(d, dot(b, b));
        // One comparison includes equality and the other does not, so a vertex shared by two edges
        // is not counted as two crossings when p is level with it.
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

Vec3 lightDirection() {
    // Points from the surface towards the light. Image y grows downwards, so the negative y means
    // up.
    return normalize({-0.55f, -0.65f, 0.75f});
}

Color shade(Color base, Vec3 normal, float ambient, float specular, float shininess) {
    const Vec3 l = lightDirection();
    const float diffuse = std::max(0.0f, dot(normal, l));
    // Blinn half vector with the viewer straight in front.
    const Vec3 h = normalize({l.x, l.y, l.z + 1.0f});
    // The highlight is added equally to the three channels, so it pulls any base colour towards
    // white and can push a channel above 1.
    const float highlight = specular * std::pow(std::max(0.0f, dot(normal, h)), shininess);
    const float k = ambient + (1.0f - ambient) * diffuse;
    return {base.r * k + highlight, base.g * k + highlight, base.b * k + highlight, base.a};
}

Vec3 bevelNormal(float inside, Vec2 gradient, float bevelWidth) {
    if (inside >= bevelWidth || bevelWidth <= 0.0f) {
        return {0.0f, 0.0f, 1.0f};
    }
    // Tilt is 1 at the rim and 0 at bevelWidth, so halfway in the gradient is scaled by 0.7.
    // Points just outside, where `inside` is negative, are held at the rim's tilt so that
    // anti-aliased edge pixels are lit like the rim.
    const float tilt = 1.0f - std::max(inside, 0.0f) / bevelWidth;
    return normalize({gradient.x * tilt * 1.4f, gradient.y * tilt * 1.4f, 1.0f});
}

Image::Image(int width, int height)
    : w_(width), h_(height), pixels_(static_cast<size_t>(width) * height) {}

void Image::place(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const int tx = dx + x;
            const int ty = dy + y;
            if (tx >= 0 && ty >= 0 && tx < w_ && ty < h_) {
                // Alpha is replaced too, so a transparent source pixel erases what was here;
                // compose would leave it.
                at(tx, ty) = src.at(x, y);
            }
        }
    }
}

void Image::compose(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const int tx = dx + x;
            const int ty = dy + y;
            if (tx >= 0 && ty >= 0 && tx < w_ && ty < h_) {
                at(tx, ty) = over(src.at(x, y), at(tx, ty));
            }
        }
    }
}

namespace {

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

// At 16 bits the game keeps the top 5, 6 and 5 bits; (r>=248, g<4, b>=248) is its mask.
bool readsAsMask(Pixel p) {
    return p.r >= 248 && p.g < 4 && p.b >= 248;
}

} // namespace

std::vector<Pixel> flattenMasked(const Image& img, float threshold) {
    std::vector<Pixel> out;
    out.reserve(static_cast<size_t>(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Color c = img.at(x, y);
            if (c.a < threshold) {
                out.push_back(kMaskPixel);
                continue;
            }
            Pixel p{toByte(c.r * c.a), toByte(c.g * c.a), toByte(c.b * c.a)};
            if (readsAsMask(p)) {
                // Opaque magenta (255, 0, 255) becomes (255, 8, 255), which draws as a colour
                // instead of a hole.
                p.g = 8;
            }
            out.push_back(p);
        }
    }
    return out;
}

// Each pixel rounds up or down by its place in a repeating 4 x 4 tile. A red of 0.5 scales to
// 15.5: the eight cells with thresholds below 0.5 take level 16 and the others 15, averaging to
// the wanted tone.
std::vector<Pixel> flattenOpaque565(const Image& img) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    auto quantize = [](float v, int levels, float threshold) {
        const float scaled = clamp01(v) * (levels - 1);
        int q = static_cast<int>(scaled);
        // The top level has nothing above it, so q stays within the 5 or 6 bits shifted below.
        if (scaled - q > threshold && q < levels - 1) {
            ++q;
        }
        return q;
    };
    std::vector<Pixel> out;
    out.reserve(static_cast<size_t>(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Color c = img.at(x, y);
            const float t = (bayer[y & 3][x & 3] + 0.5f) / 16.0f;
            // Level q of n is written as q * 255 / (n - 1) rounded down to the grid the
            // 16-bit conversion keeps (top bits), so converting loses nothing.
            const int r = quantize(c.r * c.a, 32, t);
            const int g = quantize(c.g * c.a, 64, t);
            const int b = quantize(c.b * c.a, 32, t);
            Pixel p{static_cast<uint8_t>(r << 3), static_cast<uint8_t>(g << 2),
                    static_cast<uint8_t>(b << 3)};
            if (readsAsMask(p)) {
                // 4 is the next green level on the 6-bit grid, the smallest change that survives
                // conversion.
                p.g = 4;
            }
            out.push_back(p);
        }
    }
    return out;
}

namespace {

uint32_t get16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t get32(const uint8_t* p) {
    return get16(p) | (get16(p + 2) << 16);
}

} // namespace

bool writeBmp(const std::string& path, int width, int height, const std::vector<Pixel>& pixels) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes) * height;
    std::vector<uint8_t> b;
    b.reserve(54 + dataSize);
    b.push_back('B');
    b.push_back('M');
    put32(b, 54 + dataSize); // file size
    put32(b, 0);             // reserved
    put32(b, 54);            // offset of the pixels
    put32(b, 40);            // BITMAPINFOHEADER
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height)); // positive: rows stored bottom-up
    put16(b, 1);                             // planes
    put16(b, 24);                            // bits per pixel
    put32(b, 0);                             // no compression
    put32(b, dataSize);
    put32(b, 2835); // 72 dpi
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Pixel& p = pixels[static_cast<size_t>(y) * width + x];
            b.push_back(p.b);
            b.push_back(p.g);
            b.push_back(p.r);
        }
        for (int pad = width * 3; pad < rowBytes; ++pad) {
            b.push_back(0);
        }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose comes first so the file is closed even after a short write, and a failure while
    // flushing is reported too.
    return std::fclose(f) == 0 && ok;
}

bool readBmp(const std::string& path, int& width, int& height, std::vector<Pixel>& pixels) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    std::vector<uint8_t> b;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        b.insert(b.end(), chunk, chunk + n);
    }
    std::fclose(f);
    // The size test must come first, because the header reads after it go up to byte 53.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || get16(&b[28]) != 24 || get32(&b[30]) != 0) {
        return false;
    }
    const uint32_t offset = get32(&b[10]);
    width = static_cast<int>(get32(&b[18]));
    height = static_cast<int>(get32(&b[22]));
    const int rowBytes = (width * 3 + 3) & ~3;
    // A negative height, which marks a top-down BMP, is refused here. By now width and height are
    // already overwritten, while pixels still holds the caller's contents.
    if (width <= 0 || height <= 0 || offset + static_cast<size_t>(rowBytes) * height > b.size()) {
        return false;
    }
    pixels.assign(static_cast<size_t>(width) * height, Pixel{});
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &b[offset + static_cast<size_t>(height - 1 - y) * rowBytes];
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<size_t>(y) * width + x] = {row[x * 3 + 2], row[x * 3 + 1],
                                                          row[x * 3]};
        }
    }
    return true;
}

} // namespace art
