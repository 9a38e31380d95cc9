// The player's ship and the two kinds of shot.
#include <algorithm>
#include <cmath>

#include "art/noise.h"
#include "assets/assets.h"

namespace assets {

using namespace art;

namespace {

// Ship palette.
const Color kHull = rgb(206, 214, 228);
const Color kWing = rgb(112, 124, 148);
const Color kNacelle = rgb(72, 78, 92);
const Color kStripe = rgb(200, 36, 48);
const Color kGlassDeep = rgb(24, 88, 160);
const Color kGlassLight = rgb(150, 232, 255);
const Color kFlameOuter = rgb(255, 120, 30);
const Color kFlameCore = rgb(255, 246, 200);
const Color kLampRed = rgb(255, 70, 60);
const Color kLampGreen = rgb(90, 255, 130);

// Body outline, nose to the right, in the 50x40 frame; the wings mirror about y = 20.
const std::vector<Vec2> kFuselage = {{7, 14.5f},  {22, 13},    {36, 14.5f},
                                     {46, 18.5f}, {49.5f, 20}, {46, 21.5f},
                                     {36, 25.5f}, {22, 27},    {7, 25.5f}};
const std::vector<Vec2> kUpperWing = {{28, 15}, {15, 2.5f}, {9.5f, 2.5f}, {11, 15}};
const std::vector<Vec2> kLowerWing = {{28, 25}, {15, 37.5f}, {9.5f, 37.5f}, {11, 25}};

const Vec2 kNose{50.0f, 20.0f};
constexpr float kAirframeScale = 0.9f;
constexpr float kNozzleX = 11.0f; // where the nacelle ends once scaled

// Flame length and height per frame: the engine flickers.
const float kFlameLength[kAnimationFrames] = {7.0f, 10.5f, 8.5f, 11.5f};
const float kFlameHeight[kAnimationFrames] = {2.8f, 3.8f, 3.2f, 4.2f};

Color engineFlame(int frame, Vec2 p) {
    const float len = kFlameLength[frame];
    const float ragged = (valueNoise2(p.x * 0.9f, p.y * 0.9f + frame * 7.0f, 0, 0, 17u) - 0.5f);
    const Vec2 centre{kNozzleX - len * 0.5f, 20.0f};
    const float outer = sdEllipse(p, centre, {len * 0.5f + 1.5f, kFlameHeight[frame]}) + ragged;
    const float inner = sdEllipse(p, {centre.x + 1.5f, 20.0f}, {len * 0.35f + 1.0f, 1.5f});
    // Blue-white at the nozzle, orange at the ragged tip.
    const Color outerColor = mix(kFlameCore, kFlameOuter, clamp01((kNozzleX - p.x) / (len + 1.0f)));
    Color c = withAlpha(outerColor, coverage(outer) * 0.95f);
    c = over(withAlpha(kFlameCore, coverage(inner)), c);
    return c;
}

} // namespace

Color shipColor(int frame, Vec2 p) {
    Color out = engineFlame(frame, p);
    // The airframe is drawn 10% smaller about its nose, leaving the flame room at the back.
    p = Vec2{kNose.x + (p.x - kNose.x) / kAirframeScale,
             kNose.y + (p.y - kNose.y) / kAirframeScale};

    auto upper = [](Vec2 q) { return sdPolygon(q, kUpperWing); };
    auto lower = [](Vec2 q) { return sdPolygon(q, kLowerWing); };
    for (auto* wing : {+upper, +lower}) {
        Color w = bevelled(wing, p, kWing, 2.0f, 0.3f);
        // A red band across each wing near its tip.
        const float reach = std::fabs(p.y - 20.0f);
        if (reach > 10.5f && reach < 13.0f) {
            w = Color{kStripe.r, kStripe.g, kStripe.b, w.a};
        }
        out = over(w, out);
    }
    // Cannon under the nose.
    auto cannon = [](Vec2 q) { return sdCapsule(q, {24.0f, 27.0f}, {41.0f, 27.0f}, 1.3f); };
    out = over(bevelled(cannon, p, kNacelle, 1.0f, 0.6f), out);

    auto nacelle = [](Vec2 q) { return sdBox(q, {9.5f, 20}, {4.0f, 5.2f}, 1.5f); };
    out = over(bevelled(nacelle, p, kNacelle, 1.5f, 0.5f), out);

    auto fuselage = [](Vec2 q) { return sdPolygon(q, kFuselage); };
    Color hull = bevelled(fuselage, p, kHull, 3.0f, 0.55f);
    if (hull.a > 0.0f) {
        // Panel seams and the red stripe under the cockpit.
        if (std::fabs(p.x - 22.0f) < 0.4f || std::fabs(p.x - 38.5f) < 0.4f) {
            hull = brighten(hull, 0.72f);
        }
        if (p.y > 22.6f && p.y < 24.2f && p.x > 10.0f && p.x < 40.0f) {
            hull = mix(hull, kStripe, 0.85f);
        }
    }
    out = over(hull, out);

    auto canopy = [](Vec2 q) { return sdEllipse(q, {33.0f, 18.4f}, {7.2f, 2.9f}); };
    const float glassT = clamp01((p.x - 26.0f) / 14.0f) * 0.5f + clamp01((18.4f - p.y) / 3.0f);
    Color glass = bevelled(canopy, p, mix(kGlassDeep, kGlassLight, clamp01(glassT)), 1.5f, 0.9f);
    out = over(glass, out);

    // Navigation lamps at the wing tips blink in turn.
    const bool redOn = frame % 2 == 0;
    const Color red = redOn ? kLampRed : brighten(kLampRed, 0.35f);
    const Color green = redOn ? brighten(kLampGreen, 0.35f) : kLampGreen;
    out = over(withAlpha(red, coverage(sdCircle(p, {11.5f, 4.0f}, 1.3f))), out);
    out = over(withAlpha(green, coverage(sdCircle(p, {11.5f, 36.0f}, 1.3f))), out);
    return out;
}

namespace {

// The vulcan pellet: a hot plasma drop whose glow breathes.
const float kPelletRadius[kAnimationFrames] = {3.1f, 3.7f, 3.3f, 3.9f};
const Color kPelletCore = rgb(255, 255, 230);
const Color kPelletBody = rgb(255, 196, 40);
const Color kPelletRim = rgb(255, 96, 20);

Color vulcanPellet(int frame, Vec2 p) {
    const float r = kPelletRadius[frame];
    const float d = length(p - Vec2{5.0f, 5.0f});
    const float t = clamp01(d / (r + 1.0f));
    Color c = t < 0.45f ? mix(kPelletCore, kPelletBody, t / 0.45f)
                        : mix(kPelletBody, kPelletRim, (t - 0.45f) / 0.55f);
    c.a = coverage(d - r - 0.8f);
    return c;
}

// An enemy's vulcan shot: a violet four-pointed spike with a pale core, turning an eighth
// of a turn a frame, so that neither its colour nor its outline is the player's amber drop.
const Color kSpikeCore = rgb(250, 230, 255);
const Color kSpikeBody = rgb(200, 60, 255);
const Color kSpikeRim = rgb(90, 10, 160);

Color hostilePellet(int frame, Vec2 p) {
    const Vec2 local = rotate(p - Vec2{5.0f, 5.0f}, frame * kPi / 4.0f);
    // Four points: two crossed thin diamonds whose tips reach 4.8 px from the middle.
    const auto spike = [](float along, float across) {
        return (std::fabs(along) / 4.8f + std::fabs(across) / 1.5f - 1.0f) * 1.5f;
    };
    const float d = std::min(spike(local.x, local.y), spike(local.y, local.x));
    const float core = length(local);
    Color c = core < 1.4f ? kSpikeCore : mix(kSpikeBody, kSpikeRim, clamp01(core / 4.8f));
    c.a = coverage(d);
    return c;
}

// The boss's beam: a white-hot head in the left quarter that leads, and a tapering violet
// tail behind it.
const Color kBeamCore = rgb(255, 250, 255);
const Color kBeamHot = rgb(255, 96, 176);
const Color kBeamTail = rgb(128, 36, 150);

Color beamShot(int, Vec2 p) {
    const float w = static_cast<float>(kBeamSheet.width);
    const float mid = kBeamSheet.height * 0.5f;
    // Tail: half thickness shrinks from 3.4 px behind the head to under 1 px at the end.
    const float along = clamp01((p.x - 10.0f) / (w - 10.0f));
    const float half = 3.4f * std::pow(1.0f - along, 0.8f) + 0.5f;
    Color tail = mix(kBeamHot, kBeamTail, along);
    const float ripple = 0.85f + 0.15f * std::sin(p.x * 0.9f);
    tail = brighten(tail, ripple);
    tail.a = p.x > 8.0f ? coverage(std::fabs(p.y - mid) - half) : 0.0f;
    const float coreLine = std::fabs(p.y - mid) - half * 0.35f;
    tail =
        over(withAlpha(mix(kBeamCore, kBeamHot, along), coverage(coreLine) * (1.0f - along)), tail);

    const float head = sdCapsule(p, {3.0f, mid}, {12.0f, mid}, 4.2f);
    const float glow = clamp01(1.0f - std::max(head, 0.0f) / 3.0f);
    Color c = mix(kBeamHot, kBeamCore, clamp01(-head / 3.0f));
    c.a = coverage(head);
    c = over(c, over(withAlpha(kBeamHot, glow * 0.55f), tail));
    return c;
}

} // namespace

bool writeShipAndShots(const std::string& dir) {
    const Image ship = renderSheet(kShipFrame, kAnimationFrames, shipColor);
    const Image vulcan = renderSheet(kVulcanFrame, kAnimationFrames, vulcanPellet);
    const Image hostile = renderSheet(kVulcanFrame, kAnimationFrames, hostilePellet);
    const Image beam = renderSheet(kBeamSheet, 1, beamShot);
    return saveSprite(dir + "/graphics/kv.bmp", ship) &&
           saveSprite(dir + "/graphics/vulcan.bmp", vulcan) &&
           saveSprite(dir + "/graphics/hostile_vulcan.bmp", hostile) &&
           saveSprite(dir + "/graphics/beam.bmp", beam);
}

} // namespace assets
