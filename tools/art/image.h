#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A small software painter for the game's pictures: every shape is a signed distance
// function in continuous pixel coordinates, so one drawing can be rendered at any size
// (the ship in its 50x40 frame and again, three times larger, on the title).
namespace art {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}
inline Vec2 rotate(Vec2 p, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 normalize(Vec3 v);

// Straight (not premultiplied) colour, every channel 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

constexpr float kPi = 3.14159265358979f;

// Colour from 0..255 components, the way palettes are written down.
Color rgb(int r, int g, int b, float a = 1.0f);
Color mix(Color a, Color b, float t);
// Porter-Duff "over" of straight colours.
Color over(Color top, Color under);
Color withAlpha(Color c, float a);
// Multiplies the colour channels, leaving alpha; k may exceed 1 to brighten.
Color brighten(Color c, float k);
Color add(Color c, Color light, float amount);

float clamp01(float v);
float smoothstep(float edge0, float edge1, float x);
// Anti-aliased coverage of a signed distance (negative inside) for a one-pixel filter.
inline float coverage(float sd) {
    return clamp01(0.5f - sd);
}

// Signed distances, negative inside.
float sdCircle(Vec2 p, Vec2 centre, float radius);
float sdEllipse(Vec2 p, Vec2 centre, Vec2 radii);
float sdBox(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius = 0.0f);
float sdCapsule(Vec2 p, Vec2 a, Vec2 b, float radius);
float sdPolygon(Vec2 p, const std::vector<Vec2>& points);

// Light falls from the upper left, slightly towards the viewer.
Vec3 lightDirection();

// Lambert plus a soft highlight for a surface colour and normal.
Color shade(Color base, Vec3 normal, float ambient = 0.35f, float specular = 0.45f,
            float shininess = 18.0f);

// Normal of a flat plate whose rim is bevelled: `inside` is the depth below the rim
// (minus the signed distance), `gradient` the outward direction of the distance field.
Vec3 bevelNormal(float inside, Vec2 gradient, float bevelWidth);

// Outward unit gradient of a distance function, by central differences.
template <class Sdf> Vec2 gradientOf(const Sdf& sdf, Vec2 p) {
    const float e = 0.25f;
    Vec2 g{sdf({p.x + e, p.y}) - sdf({p.x - e, p.y}), sdf({p.x, p.y + e}) - sdf({p.x, p.y - e})};
    const float len = length(g);
    return len > 1e-6f ? g * (1.0f / len) : Vec2{0.0f, 0.0f};
}

// A shaded, bevelled solid: the colour of `sdf`'s shape at p with its anti-aliased alpha.
template <class Sdf>
Color bevelled(const Sdf& sdf, Vec2 p, Color base, float bevelWidth, float specular = 0.45f) {
    const float d = sdf(p);
    if (d > 1.0f) {
        return {};
    }
    const Vec3 n = bevelNormal(-d, gradientOf(sdf, p), bevelWidth);
    Color c = shade(base, n, 0.35f, specular);
    c.a = coverage(d);
    return c;
}

class Image {
  public:
    Image(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    Color& at(int x, int y) { return pixels_[static_cast<size_t>(y) * w_ + x]; }
    const Color& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * w_ + x]; }

    // Composites shader(p) over every pixel, averaging samples x samples points inside
    // each pixel; p is in the image's pixel coordinates (pixel (0,0) spans 0..1).
    template <class Shader> void paint(const Shader& shader, int samples = 3) {
        const float step = 1.0f / samples;
        const float weight = 1.0f / (samples * samples);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                Color acc;
                for (int sy = 0; sy < samples; ++sy) {
                    for (int sx = 0; sx < samples; ++sx) {
                        const Vec2 p{x + (sx + 0.5f) * step, y + (sy + 0.5f) * step};
                        const Color c = shader(p);
                        // Accumulate premultiplied so transparent samples carry no colour.
                        acc.r += c.r * c.a * weight;
                        acc.g += c.g * c.a * weight;
                        acc.b += c.b * c.a * weight;
                        acc.a += c.a * weight;
                    }
                }
                if (acc.a > 0.0f) {
                    const Color top{acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a};
                    at(x, y) = over(top, at(x, y));
                }
            }
        }
    }

    // Copies src with its top-left corner at (dx, dy), replacing what is there.
    void place(const Image& src, int dx, int dy);
    // Composites src over this image at (dx, dy).
    void compose(const Image& src, int dx, int dy);

  private:
    int w_;
    int h_;
    std::vector<Color> pixels_;
};

// 8-bit pixels as written to disk.
struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// The library's transparent colour: draw_sprite skips these pixels.
constexpr Pixel kMaskPixel{255, 0, 255};

// Flattens a sprite: pixels at least `threshold` opaque keep their colour composited over
// black, the others become the mask colour. An opaque pixel that would read as the mask
// colour after the game's 16-bit conversion is nudged off it.
std::vector<Pixel> flattenMasked(const Image& img, float threshold = 0.3f);
// Flattens an opaque picture over black with a 4x4 ordered dither onto the 5-6-5 grid the
// game shows at 16 bits per pixel, so large gradients do not band; no mask colour appears.
std::vector<Pixel> flattenOpaque565(const Image& img);

// Uncompressed 24-bit bottom-up BMP.
bool writeBmp(const std::string& path, int width, int height, const std::vector<Pixel>& pixels);
bool readBmp(const std::string& path, int& width, int& height, std::vector<Pixel>& pixels);

} // namespace art
