// The power-up orb and the space junk drifting behind the action.
#include <algorithm>
#include <cmath>

#include "art/noise.h"
#include "assets/assets.h"

namespace assets {

using namespace art;

namespace {

// Power-up: a blue orb that swells and shrinks inside a ring of light, marked with an amber
// fan of three arrows, the widened gun it gives (a letter would read as the pause key's).
const Color kOrbDeep = rgb(20, 60, 200);
const Color kOrbLight = rgb(90, 190, 255);
const Color kOrbRing = rgb(140, 240, 255);
const Color kArrow = rgb(255, 200, 60);
const Color kArrowShadow = rgb(8, 20, 70);
const float kOrbPulse[kAnimationFrames] = {1.0f, 1.07f, 1.13f, 1.06f};

Color powerUpColor(int frame, Vec2 p) {
    const Vec2 c{16.0f, 16.0f};
    const float s = kOrbPulse[frame];
    const float orbR = 10.0f * s;
    const Vec2 d = p - c;
    const float r = length(d);

    Color out = withAlpha(kOrbRing, coverage(std::fabs(r - 13.6f * s) - 0.9f) * 0.9f);
    // Four sparkles circle the ring, a quarter of the gap per frame.
    for (int i = 0; i < 4; ++i) {
        const float a = i * kPi * 0.5f + frame * kPi / 8.0f;
        const Vec2 spark = c + Vec2{std::cos(a), std::sin(a)} * (13.6f * s);
        out = over(withAlpha(rgb(255, 255, 255), coverage(length(p - spark) - 1.3f)), out);
    }
    if (r < orbR + 1.0f) {
        const float k = std::min(r / orbR, 1.0f);
        const Vec3 n = normalize({d.x / orbR, d.y / orbR, std::sqrt(1.0f - k * k)});
        Color orb = shade(mix(kOrbLight, kOrbDeep, k * 0.8f), n, 0.5f, 0.8f, 30.0f);
        orb = add(orb, kOrbRing, std::pow(k, 4.0f) * 0.6f); // glowing rim
        orb.a = coverage(r - orbR);
        out = over(orb, out);
    }
    // Three strokes from the orb's left towards the right, fanning out as the gun's shots
    // do, each ending in a barb.
    auto fan = [&](Vec2 q) {
        float dist = 1e9f;
        for (int i = -1; i <= 1; ++i) {
            const Vec2 from = c + Vec2{-6.0f, 0.0f} * s;
            const Vec2 to = c + Vec2{6.0f, i * 5.0f} * s;
            const Vec2 along = to - from;
            const Vec2 dir = along * (1.0f / length(along));
            const Vec2 side{-dir.y, dir.x};
            dist = std::min(dist, sdCapsule(q, from, to, 0.9f));
            dist = std::min(dist, sdCapsule(q, to, to - dir * 3.0f + side * 2.2f, 0.9f));
            dist = std::min(dist, sdCapsule(q, to, to - dir * 3.0f - side * 2.2f, 0.9f));
        }
        return dist;
    };
    out = over(withAlpha(kArrowShadow, coverage(fan(p - Vec2{0.8f, 0.8f}) - 0.6f)), out);
    out = over(withAlpha(kArrow, coverage(fan(p))), out);
    return out;
}

// Space junk, muted so it reads as scenery: a broken satellite (J, x 0-37) and a torn hull
// plate (j, x 38-72).
const Color kFoil = rgb(150, 124, 62);
const Color kPanel = rgb(34, 48, 92);
const Color kPanelLine = rgb(90, 110, 150);
const Color kStrut = rgb(120, 120, 126);
const Color kPlate = rgb(104, 110, 100);
const Color kScorch = rgb(30, 26, 24);
constexpr float kSceneryDim = 0.62f;

// Parts are laid from back to front, so the body drawn late hides the inner end of the boom that
// joins it to the wing.
Color satellite(Vec2 p) {
    Color out;
    // Antenna mast with a small dish.
    out = over(bevelled(
                   [](Vec2 q) {
                       return sdCapsule(q, {25.0f, 12.0f}, {33.5f, 4.0f}, 0.8f);
                   },
                   p, kStrut, 0.8f),
               out);
    out = over(bevelled(
                   [](Vec2 q) {
                       return sdEllipse(q, {34.0f, 4.0f}, {2.5f, 3.4f});
                   },
                   p, rgb(190, 190, 196), 1.2f),
               out);
    // Solar wing, tilted, one corner snapped off.
    auto panel = [](Vec2 q) {
        const Vec2 local = rotate(q - Vec2{8.0f, 18.0f}, -0.2f);
        const float box = sdBox(local, {0.0f, 0.0f}, {6.5f, 12.5f});
        // The negated distance is positive inside the triangle, so the max below cuts that corner
        // out of the box.
        const float snap = -sdPolygon(local, {{-8.0f, 6.0f}, {1.0f, 14.0f}, {-8.0f, 14.0f}});
        return std::max(box, snap);
    };
    Color wing = bevelled(panel, p, kPanel, 1.0f, 0.8f);
    if (wing.a > 0.0f) {
        // The same centre and tilt as in the panel shape keep the grid lines parallel to the
        // wing's edges.
        const Vec2 local = rotate(p - Vec2{8.0f, 18.0f}, -0.2f);
        // This is the distance to the nearest multiple of 4.3: local x = 4.1 gives 0.2, under
        // 0.35, and so lies on a line.
        const float gx = std::fabs(std::remainder(local.x, 4.3f));
        const float gy = std::fabs(std::remainder(local.y, 4.0f));
        if (gx < 0.35f || gy < 0.35f) {
            wing = mix(wing, kPanelLine, 0.8f);
        }
    }
    out = over(wing, out);
    out = over(bevelled(
                   [](Vec2 q) {
                       return sdCapsule(q, {13.0f, 18.0f}, {18.0f, 18.0f}, 1.0f);
                   },
                   p, kStrut, 1.0f),
               out);
    // Gold-foil body with a dark instrument window.
    auto body = [](Vec2 q) { return sdBox(q, {22.0f, 19.0f}, {5.5f, 7.0f}, 1.2f); };
    Color foil = bevelled(body, p, kFoil, 2.0f, 0.7f);
    if (foil.a > 0.0f) {
        foil = brighten(foil, 0.8f + 0.4f * valueNoise2(p.x * 0.9f, p.y * 0.9f, 0, 0, 0xF011u));
    }
    out = over(foil, out);
    out = over(withAlpha(rgb(20, 24, 30), coverage(sdBox(p, {22.0f, 21.0f}, {2.5f, 2.0f}))), out);
    // A bent strut trailing off to the right.
    out = over(bevelled(
                   [](Vec2 q) {
                       return sdCapsule(q, {27.5f, 24.0f}, {32.0f, 28.0f}, 0.9f);
                   },
                   p, kStrut, 0.9f),
               out);
    out = over(bevelled(
                   [](Vec2 q) {
                       // Starts at the point where the first piece ends, so the bend has no gap.
                       return sdCapsule(q, {32.0f, 28.0f}, {35.0f, 27.0f}, 0.9f);
                   },
                   p, kStrut, 0.9f),
               out);
    return out;
}

// The corners run in order around the torn edge. Their x stays at 40 or more, clear of the split
// at 38 in junkColor.
const std::vector<Vec2> kHullPlate = {
    {40.0f, 9.0f},  {47.0f, 4.0f},  {52.0f, 7.0f},  {58.0f, 2.0f},  {66.0f, 6.0f},
    {71.5f, 13.0f}, {68.0f, 19.0f}, {71.0f, 26.0f}, {63.0f, 33.0f}, {55.0f, 29.0f},
    {49.0f, 33.0f}, {42.0f, 27.0f}, {44.0f, 19.0f}};

Color hullPlate(Vec2 p) {
    auto plate = [](Vec2 q) { return sdPolygon(q, kHullPlate); };
    Color c = bevelled(plate, p, kPlate, 2.0f, 0.5f);
    if (c.a <= 0.0f) {
        return c;
    }
    // Seams between plates and rows of rivets.
    if (std::fabs(p.x - 0.35f * p.y - 50.0f) < 0.4f || std::fabs(p.y - 17.0f) < 0.4f) {
        // The slanted seam follows x = 50 + 0.35 * y, so at y = 20 it crosses x = 57.
        c = brighten(c, 0.6f);
    }
    for (float rx = 47.0f; rx < 70.0f; rx += 4.0f) {
        c = mix(c, rgb(170, 176, 160), coverage(length(p - Vec2{rx, 14.5f}) - 0.6f));
    }
    const float burn = fbm2(p.x * 0.2f, p.y * 0.2f, 0, 0, 4, 0xB0E2u);
    // Noise up to 0.5 leaves the plate as it is and from 0.75 burns it fully. Coming last, the
    // scorch covers seams and rivets too.
    c = mix(c, kScorch, smoothstep(0.5f, 0.75f, burn));
    return c;
}

// The split at x = 38 falls in the gap between the two pieces, so neither is sliced. Only the
// colour channels are dimmed; alpha stays, which keeps the outlines intact.
Color junkColor(int, Vec2 p) {
    Color c = p.x < 38.0f ? satellite(p) : hullPlate(p);
    c.r *= kSceneryDim;
    c.g *= kSceneryDim;
    c.b *= kSceneryDim;
    return c;
}

} // namespace

// The first failed save ends the chain, so the junk sheet is rendered only once the power-up is
// written.
bool writePickupsAndProps(const std::string& dir) {
    return saveSprite(dir + "/graphics/power_up.bmp",
                      renderSheet(kPowerUpFrame, kAnimationFrames, powerUpColor)) &&
           saveSprite(dir + "/graphics/spacejunks.bmp", renderSheet(kJunkSheet, 1, junkColor));
}

} // namespace assets
