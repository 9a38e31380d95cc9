// The scrolling star field and the title picture.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/font.h"
#include "art/noise.h"
#include "assets/assets.h"

namespace assets {

using namespace art;

namespace {

// The background tile: 1280 px wide so the nebula repeats only every 12.8 s of scrolling.
constexpr int kTileWidth = 1280;
constexpr int kTileHeight = 480;

// A nebula's colours: the dark between the clouds, the three tints its hue noise runs
// through, and the accent of its densest parts.
struct Palette {
    Color deep;
    Color low;
    Color middle;
    Color high;
    Color accent;
};

// Stage 1: violet, blue and teal clouds with rose cores.
const Palette kDeepBlue{rgb(3, 4, 14), rgb(86, 30, 120), rgb(26, 70, 150), rgb(20, 130, 130),
                        rgb(150, 40, 80)};
// Stage 2: embers: rust and amber clouds over a warm dark, gold where they thicken.
const Palette kEmbers{rgb(10, 3, 3), rgb(110, 24, 16), rgb(140, 58, 18), rgb(96, 30, 52),
                      rgb(210, 150, 50)};
// Stage 3: a cold, green veil, sea green to ice blue, white-green where it is thickest.
const Palette kAurora{rgb(2, 8, 8), rgb(16, 90, 60), rgb(30, 130, 110), rgb(40, 90, 150),
                      rgb(170, 240, 200)};

struct NebulaStyle {
    uint32_t seed;
    float brightness; // how far the clouds rise above the dark
    int periodX;      // 0: no repeat
    int periodY;
    const Palette* palette = &kDeepBlue;
};

// Clouds are periodic noise of 160 px cells (40 px for the detail); with the tile a whole
// number of cells in both directions, the left edge continues the right one and the top the
// bottom.
Color nebula(Vec2 p, const NebulaStyle& s) {
    const float cell = 160.0f;
    const int px = s.periodX ? s.periodX / 160 : 0;
    const int py = s.periodY ? s.periodY / 160 : 0;
    const float shape = fbm2(p.x / cell, p.y / cell, px, py, 5, s.seed);
    const float detail = fbm2(p.x / 40.0f, p.y / 40.0f, px * 4, py * 4, 3, s.seed + 7u);
    const float hue = fbm2(p.x / cell + 11.0f, p.y / cell, px, py, 2, s.seed + 3u);
    float cloud = smoothstep(0.38f, 0.78f, shape) * (0.55f + 0.7f * detail);
    // Dark dust lanes cut through the bright parts.
    cloud *= 1.0f - 0.7f * smoothstep(0.58f, 0.72f, detail) * smoothstep(0.5f, 0.7f, shape);
    const Palette& colours = *s.palette;
    Color tint = hue < 0.5f ? mix(colours.low, colours.middle, hue * 2.0f)
                            : mix(colours.middle, colours.high, (hue - 0.5f) * 2.0f);
    tint = mix(tint, colours.accent, smoothstep(0.62f, 0.8f, shape) * 0.5f);
    Color c = mix(colours.deep, tint, clamp01(cloud * s.brightness));
    c.a = 1.0f;
    return c;
}

struct Star {
    Vec2 at;
    float radius;
    float brightness;
    Color tint;
    bool flare;
};

std::vector<Star> makeStars(int count, int width, int height, uint32_t seed) {
    static const Color tints[] = {rgb(255, 255, 255), rgb(200, 220, 255), rgb(255, 240, 200),
                                  rgb(255, 210, 190), rgb(180, 200, 255)};
    Rng rng(seed);
    std::vector<Star> out;
    for (int i = 0; i < count; ++i) {
        Star s;
        s.at = {rng.range(0.0f, static_cast<float>(width)),
                rng.range(0.0f, static_cast<float>(height))};
        const float size = rng.uniform();
        s.radius = size < 0.8f ? 0.45f : (size < 0.97f ? 0.8f : 1.3f);
        s.brightness = rng.range(0.35f, 1.0f) * (size < 0.8f ? 1.1f : 1.4f);
        s.tint = tints[rng.below(5)];
        s.flare = size >= 0.985f;
        out.push_back(s);
    }
    return out;
}

// Adds stars to the picture; with `wrap` they continue across the edges.
void paintStars(Image& img, const std::vector<Star>& stars, bool wrap) {
    const int w = img.width();
    const int h = img.height();
    for (const Star& s : stars) {
        const int reach = s.flare ? 9 : 3;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                int x = static_cast<int>(s.at.x) + dx;
                int y = static_cast<int>(s.at.y) + dy;
                if (wrap) {
                    x = (x % w + w) % w;
                    y = (y % h + h) % h;
                } else if (x < 0 || y < 0 || x >= w || y >= h) {
                    continue;
                }
                // Position of this pixel's centre relative to the star, unwrapped.
                const Vec2 rel{static_cast<int>(s.at.x) + dx + 0.5f - s.at.x,
                               static_cast<int>(s.at.y) + dy + 0.5f - s.at.y};
                const float d = length(rel);
                float k = std::exp(-(d * d) / (2.0f * s.radius * s.radius));
                if (s.flare) {
                    // Thin diffraction cross on the brightest stars.
                    k += 0.5f * std::exp(-std::fabs(rel.y) * 3.0f) *
                         std::exp(-std::fabs(rel.x) * 0.45f);
                    k += 0.5f * std::exp(-std::fabs(rel.x) * 3.0f) *
                         std::exp(-std::fabs(rel.y) * 0.45f);
                }
                Color& c = img.at(x, y);
                c = add(c, s.tint, k * s.brightness);
            }
        }
    }
}

bool saveOpaque(const std::string& path, const Image& img) {
    if (!writeBmp(path, img.width(), img.height(), flattenOpaque565(img))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

Image backgroundTile() {
    Image img(kTileWidth, kTileHeight);
    const NebulaStyle style{0x4E8u, 0.55f, kTileWidth, kTileHeight};
    img.paint([&](Vec2 p) { return nebula(p, style); }, 1);
    paintStars(img, makeStars(1600, kTileWidth, kTileHeight, 0x57A25u), true);
    return img;
}

// Stage 2: ember clouds with a dim red dwarf low in the tile, a dark disc rimmed with its own
// glow, and a sparser star field. The dwarf sits well inside the tile, so the tile still joins
// its neighbour without a seam.
Image emberTile() {
    Image img(kTileWidth, kTileHeight);
    const NebulaStyle style{0x2E7u, 0.36f, kTileWidth, kTileHeight, &kEmbers};
    img.paint([&](Vec2 p) { return nebula(p, style); }, 1);
    const Vec2 dwarf{820.0f, 360.0f};
    constexpr float dwarfRadius = 70.0f;
    img.paint(
        [&](Vec2 p) {
            const float r = length(p - dwarf);
            // The halo fades over 90 px; the disc is dark, warmer towards its lit edge.
            Color out = withAlpha(rgb(255, 90, 40), std::exp(-(r - dwarfRadius) / 30.0f) * 0.35f *
                                                        (r > dwarfRadius ? 1.0f : 0.0f));
            if (r < dwarfRadius + 1.0f) {
                const float edge = clamp01(r / dwarfRadius);
                // Mottled like a cool star's face, brighter towards the limb.
                const float spots = fbm2(p.x / 14.0f, p.y / 14.0f, 0, 0, 3, 0xD3Au);
                Color disc =
                    mix(rgb(70, 14, 8), rgb(150, 40, 16), 0.4f * spots + 0.6f * edge * edge);
                disc.a = coverage(r - dwarfRadius);
                out = over(disc, out);
            }
            return out;
        },
        2);
    paintStars(img, makeStars(1100, kTileWidth, kTileHeight, 0xE3B3u), true);
    return img;
}

// Stage 3: a green veil crossed by thin bright filaments that run along the flight, and a
// dense field of cold stars.
Image auroraTile() {
    Image img(kTileWidth, kTileHeight);
    const NebulaStyle style{0xA11u, 0.6f, kTileWidth, kTileHeight, &kAurora};
    img.paint(
        [&](Vec2 p) {
            Color c = nebula(p, style);
            // Filaments: soft bands around wavy lines, whole waves across the tile's width so
            // they join the next tile, fading in and out with the clouds' noise.
            const float turn = p.x * 2.0f * 3.14159265f / kTileWidth;
            const float fade = fbm2(p.x / 160.0f, 3.0f, kTileWidth / 160, 0, 2, 0xF11u);
            const float lines[][3] = {
                {120.0f, 3.0f, 0.0f}, {250.0f, 2.0f, 1.7f}, {370.0f, 4.0f, 4.1f}};
            for (const auto& [line, waves, phase] : lines) {
                const float wave = std::sin(turn * waves + phase) * 34.0f +
                                   std::sin(turn * (waves * 2.0f + 1.0f) + phase) * 10.0f;
                const float d = std::fabs(p.y - line - wave);
                c = add(c, rgb(120, 255, 200),
                        std::exp(-d * d / 60.0f) * 0.16f * smoothstep(0.35f, 0.7f, fade));
            }
            c.a = 1.0f;
            return c;
        },
        1);
    paintStars(img, makeStars(2200, kTileWidth, kTileHeight, 0xA5757u), true);
    return img;
}

// ---- Title: logo up top, a ringed giant low on the right, the ship racing past, and a
// dark plate on the centre line where the menu writes the selected item.

const Color kLogoTop = rgb(255, 246, 200);
const Color kLogoMid = rgb(255, 168, 40);
const Color kLogoLow = rgb(196, 50, 24);
const Color kLogoEdge = rgb(20, 8, 6);
const Color kLogoGlow = rgb(255, 90, 30);
const Color kSubtitle = rgb(170, 214, 255);
const Color kPlanetBands[] = {rgb(180, 120, 80), rgb(220, 170, 110), rgb(150, 90, 70),
                              rgb(230, 200, 150), rgb(170, 110, 90)};
const Color kAtmosphere = rgb(110, 180, 255);
const Color kMenuLine = rgb(90, 170, 230);

const Vec2 kPlanetCentre{575.0f, 650.0f};
constexpr float kPlanetRadius = 320.0f;

Color planet(Vec2 p) {
    const Vec2 d = p - kPlanetCentre;
    const float r = length(d);
    Color out;
    // Atmosphere haze beyond the limb.
    if (r > kPlanetRadius - 1.0f && r < kPlanetRadius + 22.0f) {
        const float k = 1.0f - (r - kPlanetRadius) / 22.0f;
        const float lit = clamp01(0.5f - d.x / (2.0f * r) - d.y / (2.0f * r) + 0.3f);
        out = withAlpha(kAtmosphere, k * k * 0.8f * lit);
    }
    if (r < kPlanetRadius + 1.0f) {
        const float k = std::min(r / kPlanetRadius, 1.0f);
        const Vec3 n = normalize({d.x / kPlanetRadius, d.y / kPlanetRadius, std::sqrt(1 - k * k)});
        // Latitude bands, warped by turbulence.
        const float lat =
            n.y * 9.0f + (fbm2(p.x / 60.0f, p.y / 25.0f, 0, 0, 4, 0x9A5u) - 0.5f) * 2.2f;
        const int band = static_cast<int>(std::floor(lat)) % 5;
        const float f = lat - std::floor(lat);
        Color base = mix(kPlanetBands[(band + 5) % 5], kPlanetBands[(band + 6) % 5],
                         smoothstep(0.7f, 1.0f, f));
        Color c = shade(base, n, 0.04f, 0.1f, 8.0f);
        c = add(c, kAtmosphere, std::pow(k, 6.0f) * 0.35f);
        c.a = coverage(r - kPlanetRadius);
        out = over(c, out);
    }
    return out;
}

const std::string kTitle = "KORVASH";
const std::string kSubtitleText = "DEEP SPACE ASSAULT";
const std::string kHint = "UP/DOWN: CHOOSE    ENTER: SELECT";

Image titlePicture() {
    Image img(640, 480);
    const NebulaStyle style{0x717u, 0.6f, 0, 0};
    img.paint([&](Vec2 p) { return nebula(p, style); }, 1);
    paintStars(img, makeStars(700, 640, 480, 0x7175u), false);

    img.paint(planet, 2);

    // The ship, three times its size in the game, with a long engine trail.
    const Vec2 shipAt{64.0f, 318.0f};
    constexpr float shipScale = 3.0f;
    img.paint(
        [&](Vec2 p) {
            const float trailY = shipAt.y + 20.0f * shipScale;
            const float nozzle = shipAt.x + 6.0f * shipScale;
            const float along = clamp01(p.x / nozzle); // 1 at the engine, 0 at the left edge
            const float half = 1.0f + 5.0f * along;
            Color trail = mix(rgb(40, 90, 255), rgb(255, 190, 110), along * along);
            trail.a = p.x < nozzle ? coverage(std::fabs(p.y - trailY) - half) * along * 0.7f : 0.0f;
            const Vec2 q = (p - shipAt) * (1.0f / shipScale);
            Color ship = (q.x >= 0 && q.y >= 0 && q.x < 50 && q.y < 40) ? shipColor(1, q) : Color{};
            return over(ship, trail);
        },
        3);

    const float logoH = 72.0f;
    const float logoSpacing = 12.0f;
    const float logoW = StrokeText::measure(kTitle, logoH, logoSpacing);
    const Vec2 logoAt{320.0f - logoW * 0.5f, 52.0f};
    const StrokeText logo(kTitle, logoAt, logoH, 13.0f, logoSpacing);
    img.paint(
        [&](Vec2 p) {
            const float d = logo.sd(p);
            Color out = withAlpha(kLogoGlow, clamp01(1.0f - std::max(d, 0.0f) / 16.0f) * 0.55f);
            out = over(withAlpha(kLogoEdge, coverage(d - 3.0f)), out);
            const float t = clamp01((p.y - logoAt.y) / logoH);
            Color face = t < 0.5f ? mix(kLogoTop, kLogoMid, t * 2.0f)
                                  : mix(kLogoMid, kLogoLow, (t - 0.5f) * 2.0f);
            // Chrome horizon line across the letters.
            if (std::fabs(t - 0.5f) < 0.025f) {
                face = brighten(face, 1.25f);
            }
            out = over(bevelled([&](Vec2 q) { return logo.sd(q); }, p, face, 4.0f, 0.8f), out);
            return out;
        },
        3);

    const float subH = 12.0f;
    const float subW = StrokeText::measure(kSubtitleText, subH, 5.0f);
    const StrokeText subtitle(kSubtitleText, {320.0f - subW * 0.5f, 150.0f}, subH, 2.2f, 5.0f);
    img.paint([&](Vec2 p) { return withAlpha(kSubtitle, coverage(subtitle.sd(p))); }, 3);

    // Menu plate: dark so the white item text stands out, framed by two fading lines.
    img.paint(
        [](Vec2 p) {
            const float plate = sdBox(p, {320.0f, 240.0f}, {120.0f, 16.0f}, 6.0f);
            Color out =
                withAlpha(rgb(0, 0, 0), coverage(plate - 4.0f) * 0.55f + coverage(plate) * 0.4f);
            const float fade = clamp01(1.0f - std::fabs(p.x - 320.0f) / 130.0f);
            for (float y : {223.0f, 257.0f}) {
                out = over(withAlpha(kMenuLine, coverage(std::fabs(p.y - y) - 0.5f) * fade), out);
            }
            return out;
        },
        3);

    const float hintH = 8.0f;
    // Bottom left, over dark space rather than the bright planet.
    const StrokeText hint(kHint, {20.0f, 462.0f}, hintH, 1.4f, 3.0f);
    img.paint([&](Vec2 p) { return withAlpha(rgb(200, 200, 210), coverage(hint.sd(p))); }, 3);
    return img;
}

} // namespace

bool writeScenery(const std::string& dir) {
    return saveOpaque(dir + "/graphics/bg.bmp", backgroundTile()) &&
           saveOpaque(dir + "/graphics/bg_02.bmp", emberTile()) &&
           saveOpaque(dir + "/graphics/bg_03.bmp", auroraTile()) &&
           saveOpaque(dir + "/graphics/title.bmp", titlePicture());
}

} // namespace assets
