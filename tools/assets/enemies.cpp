// Asteroids, bullet heads, swirls and the explosion they share.
#include <algorithm>
#include <cmath>

#include "art/noise.h"
#include "assets/assets.h"

namespace assets {

using namespace art;

namespace {

Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float length3(Vec3 a) {
    return std::sqrt(dot(a, a));
}
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Rodrigues' rotation of v about the unit axis k.
Vec3 rotateAbout(Vec3 v, Vec3 k, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The axis must have unit length, or the result is distorted. At a quarter turn c is about 0
    // and s is 1, so a v perpendicular to k becomes cross(k, v).
    return v * c + cross(k, v) * s + k * (dot(k, v) * (1.0f - c));
}

// ---- Asteroid: a lumpy, cratered rock ray-marched in 3-D, a quarter turn per frame.

struct Crater {
    Vec3 direction;
    float angularRadius; // radians
    float depth;         // pixels
};

const Color kRockDark = rgb(70, 58, 50);
const Color kRockMid = rgb(122, 104, 88);
const Color kRockLight = rgb(168, 150, 126);
// The mean radius in pixels, to which rockRelief adds and from which it takes away.
constexpr float kRockRadius = 14.8f;
// Mostly vertical, so the surface moves chiefly sideways; normalised because rotateAbout needs a
// unit axis.
const Vec3 kSpinAxis = normalize({0.35f, 1.0f, 0.45f});

// Built once on the first call from a fixed seed, so all pixels and frames see the same rock.
const std::vector<Crater>& craters() {
    static const std::vector<Crater> list = [] {
        std::vector<Crater> out;
        Rng rng(0xA57E401Du);
        for (int i = 0; i < 9; ++i) {
            // Braced lists are evaluated from left to right, which fixes the order of the random
            // draws. An added or moved draw changes the craters after it.
            const Vec3 d = normalize({rng.range(-1, 1), rng.range(-1, 1), rng.range(-1, 1)});
            out.push_back({d, rng.range(0.22f, 0.48f), rng.range(1.2f, 2.6f)});
        }
        return out;
    }();
    return list;
}

// Height of the rock's surface above its base sphere along the unit direction u.
float rockRelief(Vec3 u) {
    // Noise of 0.5 leaves the base sphere unchanged; each 0.1 above or below it moves the surface
    // by 0.7 pixels.
    float h = (fbm3(u.x * 1.7f + 3.0f, u.y * 1.7f, u.z * 1.7f, 4, 0xB0CCu) - 0.5f) * 7.0f;
    for (const Crater& c : craters()) {
        // Rounding can push the dot product of two unit vectors just past 1, where acos would
        // return NaN.
        const float a = std::acos(std::clamp(dot(u, c.direction), -1.0f, 1.0f));
        const float k = a / c.angularRadius;
        if (k < 1.0f) {
            // The bowl is deepest at the centre and returns to zero at k = 1, where the raised rim
            // starts, so the two join without a step. Overlapping craters add up.
            h -= c.depth * (1.0f - k * k);
        } else if (k < 1.35f) {
            // Half a sine wave, highest at k = 1.175: a crater 2 pixels deep gets a rim of 0.7
            // pixels.
            h += c.depth * 0.35f * std::sin((k - 1.0f) / 0.35f * kPi);
        }
    }
    return h;
}

struct RockHit {
    bool hit = false;
    Vec3 normal;
    Vec3 body; // point in the rock's own (unrotated) frame
};

// Orthographic view straight down -z onto the rock centred in the frame.
RockHit traceRock(Vec2 p, float spin) {
    const Vec3 centre{kAsteroidFrame.width * 0.5f, kAsteroidFrame.height * 0.5f, 0.0f};
    // Turns the query point backwards instead of turning the rock, so relief and craters can stay
    // in one fixed frame.
    auto sdf = [&](Vec3 q) {
        const Vec3 local = rotateAbout(q - centre, kSpinAxis, -spin);
        const float r = length3(local);
        // At the centre there is no direction to normalise, so a value deep inside the rock avoids
        // a division by zero.
        if (r < 1e-4f) {
            return -kRockRadius;
        }
        // Height along the radius can exceed the true distance to a bumpy surface. Scaling by 0.7
        // shortens the steps, so the ray is less likely to jump through a ridge.
        return (r - kRockRadius - rockRelief(local * (1.0f / r))) * 0.7f;
    };
    RockHit out;
    // Skips the march for pixels well outside the rock. The limit of 6 pixels must exceed the
    // highest relief, or peaks would be cut off.
    if (length(p - Vec2{centre.x, centre.y}) > kRockRadius + 6.0f) {
        return out;
    }
    // Starts 22.8 pixels in front of the centre and goes at most as far behind it. A ray that uses
    // up its 96 steps first counts as a miss.
    float z = kRockRadius + 8.0f;
    for (int i = 0; i < 96 && z > -kRockRadius - 8.0f; ++i) {
        const Vec3 q{p.x, p.y, z};
        const float d = sdf(q);
        if (d < 0.02f) {
            const float e = 0.2f;
            out.hit = true;
            // Central differences of the distance along each axis give the surface gradient. Its
            // length, including the 0.7 factor, drops out in normalize.
            out.normal = normalize({sdf({q.x + e, q.y, q.z}) - sdf({q.x - e, q.y, q.z}),
                                    sdf({q.x, q.y + e, q.z}) - sdf({q.x, q.y - e, q.z}),
                                    sdf({q.x, q.y, q.z + e}) - sdf({q.x, q.y, q.z - e})});
            out.body = rotateAbout(q - centre, kSpinAxis, -spin);
            return out;
        }
        // The minimum step keeps a grazing ray moving when the distance is tiny.
        z -= std::max(d, 0.05f);
    }
    return out;
}

Color rockColor(int frame, Vec2 p) {
    // Frames 0 to 3 show the rock at 0, 90, 180 and 270 degrees.
    const RockHit h = traceRock(p, frame * kPi * 0.5f);
    if (!h.hit) {
        return {};
    }
    const Vec3 b = h.body;
    // Sampled in the rock's own frame, so the spots turn with the surface instead of sliding over
    // it.
    const float mottle = fbm3(b.x * 0.22f, b.y * 0.22f, b.z * 0.22f, 3, 0x5EEDu);
    // Two ramps meet at kRockMid: 0.25 lies halfway from dark to mid, 0.75 halfway from mid to
    // light.
    Color base = mottle < 0.5f ? mix(kRockDark, kRockMid, mottle * 2.0f)
                               : mix(kRockMid, kRockLight, (mottle - 0.5f) * 2.0f);
    Color c = shade(base, h.normal, 0.22f, 0.12f, 10.0f);
    // A faint cool rim keeps the dark side readable against space.
    const float rim = std::pow(1.0f - std::max(0.0f, h.normal.z), 3.0f);
    c = add(c, rgb(90, 110, 150), rim * 0.35f);
    c.a = 1.0f;
    return c;
}

// The rock breaks along Voronoi cells that fly apart, over a fireball.
struct Shard {
    // Position in the unbroken rock, in frame pixels.
    Vec2 seed;
    Vec2 drift; // pixels per unit of progress
    float spin; // radians per unit of progress
};

std::vector<Shard> makeShards() {
    std::vector<Shard> out;
    Rng rng(0x5A4D5u);
    const Vec2 centre{20.0f, 20.0f};
    for (int i = 0; i < 8; ++i) {
        // One shard per 45 degree sector. The jitter of 0.3 radians, about 17 degrees, is less
        // than half a sector, so neighbours cannot swap places.
        const float a = i * (2.0f * kPi / 8.0f) + rng.range(-0.3f, 0.3f);
        // The minimum of 4 keeps each seed off the centre, where the direction below would divide
        // by zero.
        const float r = rng.range(4.0f, 11.0f);
        const Vec2 seed = centre + Vec2{std::cos(a) * r, std::sin(a) * r};
        const Vec2 dir = (seed - centre) * (1.0f / length(seed - centre));
        out.push_back({seed, dir * rng.range(8.0f, 13.0f), rng.range(-1.4f, 1.4f)});
    }
    return out;
}

// Finds the cell that holds q and sets border to half the gap between the two smallest distances:
// 3 and 5 give 1, and a point on a cell edge gives 0. On a tie the earlier shard wins.
int nearestShard(const std::vector<Shard>& shards, Vec2 q, float* border) {
    int best = 0;
    float d1 = 1e9f;
    float d2 = 1e9f;
    for (size_t i = 0; i < shards.size(); ++i) {
        const float d = length(q - shards[i].seed);
        if (d < d1) {
            // The former best becomes the runner-up, which is needed for the border.
            d2 = d1;
            d1 = d;
            best = static_cast<int>(i);
        } else if (d < d2) {
            d2 = d;
        }
    }
    *border = (d2 - d1) * 0.5f;
    return best;
}

Color sampleNearest(const Image& img, Vec2 q) {
    // Floor sends -0.5 to -1, which the range test rejects; a plain cast would make it 0 and smear
    // the border pixel.
    const int x = static_cast<int>(std::floor(q.x));
    const int y = static_cast<int>(std::floor(q.y));
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) {
        return {};
    }
    return img.at(x, y);
}

// Passed as s to drift, spin, shrinking and charring alike; the last value goes slightly past 1.
const float kBreakProgress[kAnimationFrames] = {0.1f, 0.4f, 0.75f, 1.1f};
const Color kCrackGlow = rgb(255, 150, 40);

// Works backwards: for each output pixel it asks every shard in turn where that point lay in the
// whole rock, until one shard claims it.
Image breakingRock(const Image& rock, int frame) {
    static const std::vector<Shard> shards = makeShards();
    const float s = kBreakProgress[frame];
    const Vec2 centre{20.0f, 20.0f};
    Image img(kAsteroidFrame.width, kAsteroidFrame.height);
    img.paint(
        [&](Vec2 p) {
            // The fireball lies behind the pieces. Its radius grows from 9.9 to 18.9, and its life
            // runs from 0.23 to the cap of 1.
            Color out =
                fireball(p, centre, 9.0f + 9.0f * s, std::min(1.0f, 0.15f + s * 0.8f), 0xF1u);
            for (const Shard& sh : shards) {
                const Vec2 offset = sh.drift * s;
                const float scale = 1.0f - 0.3f * s;
                // Undoes the motion in reverse: removes the drift, turns back about the seed, then
                // divides out the shrinking.
                const Vec2 q =
                    sh.seed + rotate(p - sh.seed - offset, -sh.spin * s) * (1.0f / scale);
                float border = 0.0f;
                // The point belongs to this shard only if it falls in the shard's own cell.
                // Comparing addresses works because the static list never changes after it is
                // built.
                if (&shards[nearestShard(shards, q, &border)] != &sh) {
                    continue;
                }
                Color c = sampleNearest(rock, q);
                if (c.a <= 0.0f) {
                    continue;
                }
                // Fresh faces glow along the cracks, then everything chars and darkens.
                const float glow = clamp01(1.0f - border / 1.6f) * (1.0f - s * 0.8f);
                c = mix(brighten(c, 1.0f - 0.45f * s), kCrackGlow, glow);
                if (frame == 3) {
                    // In the last frame noise switches whole spots off, so the pieces crumble.
                    c.a *= valueNoise2(p.x * 0.7f, p.y * 0.7f, 0, 0, 77u) > 0.45f ? 1.0f : 0.0f;
                }
                out = over(c, out);
                // The first shard that covers the pixel wins, so earlier shards lie in front where
                // pieces overlap.
                break;
            }
            return out;
        },
        3);
    return img;
}

// ---- Bullet head: an armoured warhead flying nose first to the left.

const Color kGunmetal = rgb(118, 124, 140);
const Color kWarhead = rgb(196, 74, 46);
const Color kFin = rgb(150, 38, 44);
const Color kVisor = rgb(255, 214, 70);
const Color kExhaust = rgb(120, 190, 255);
const float kVisorGlow[kAnimationFrames] = {1.0f, 0.7f, 0.45f, 0.75f};
const float kExhaustLength[kAnimationFrames] = {2.0f, 3.6f, 2.6f, 4.0f};

// Draws exhaust, fins, body and visor from back to front, with the nose at x = 1 and the hull
// ending at x = 28.
Color bulletHeadColor(int frame, Vec2 p) {
    const float mid = kBulletHeadFrame.height * 0.5f;
    Color out;
    // Ion exhaust behind the tail.
    const float len = kExhaustLength[frame];
    // The left end stays at x = 26.8 for any length, hidden under the hull, while the right end
    // moves between 31.2 and 33.2.
    const float ex = sdEllipse(p, {28.0f + len * 0.5f, mid}, {len * 0.5f + 1.2f, 3.0f});
    out = withAlpha(mix(kExhaust, rgb(240, 250, 255), clamp01(-ex / 2.0f)), coverage(ex));

    auto upperFin = [](Vec2 q) {
        return sdPolygon(q, {{18.0f, 7.0f}, {25.5f, 0.8f}, {29.5f, 0.8f}, {27.0f, 8.0f}});
    };
    auto lowerFin = [](Vec2 q) {
        // Mirrors the upper fin about y = 12: 7 becomes 17 and 0.8 becomes 23.2.
        return sdPolygon(q, {{18.0f, 17.0f}, {25.5f, 23.2f}, {29.5f, 23.2f}, {27.0f, 16.0f}});
    };
    out = over(bevelled(upperFin, p, kFin, 1.5f, 0.3f), out);
    out = over(bevelled(lowerFin, p, kFin, 1.5f, 0.3f), out);

    auto body = [mid](Vec2 q) {
        const float nose = sdEllipse(q, {11.0f, mid}, {10.0f, 6.6f});
        const float hull = sdBox(q, {19.5f, mid}, {8.5f, 6.6f}, 1.0f);
        // The minimum of two distances is their union. The box starts at x = 11, where the ellipse
        // is widest, and has the same half height of 6.6, so the outline is continuous.
        return std::min(nose, hull);
    };
    Color hull = bevelled(body, p, p.x < 8.5f ? kWarhead : kGunmetal, 3.5f, 0.6f);
    // Slanted grooves that slide along the body from frame to frame: the warhead spins.
    const float groove = std::remainder(p.x + (p.y - mid) * 0.6f - frame * 1.75f, 7.0f);
    if (hull.a > 0.0f && p.x > 10.0f && p.x < 26.0f && std::fabs(groove) < 0.8f) {
        hull = brighten(hull, 0.55f);
    }
    out = over(hull, out);

    const float visor = sdCapsule(p, {6.5f, mid - 1.6f}, {11.5f, mid - 1.6f}, 1.2f);
    out =
        over(withAlpha(brighten(kVisor, 0.55f + 0.45f * kVisorGlow[frame]), coverage(visor)), out);
    return out;
}

// ---- Swirl: a spinning vortex of three blades around a glowing core.

const Color kBlade = rgb(60, 210, 150);
const Color kBladeEdge = rgb(200, 255, 220);
const Color kSwirlCore = rgb(230, 255, 240);
const Color kSwirlEye = rgb(20, 80, 60);
const Color kSwirlHalo = rgb(40, 160, 120);

Color swirlColor(int frame, Vec2 p) {
    const Vec2 c{16.0f, 16.0f};
    const Vec2 d = p - c;
    const float r = length(d);
    const float theta = std::atan2(d.y, d.x);
    // A ring brightest at radius 12.5 that fades to nothing at 10 and 15.
    Color out = withAlpha(kSwirlHalo, clamp01(1.0f - std::fabs(r - 12.5f) / 2.5f) * 0.55f);

    // Three blades curling outwards; the whole vortex turns 30 degrees per frame, which with
    // three-fold symmetry closes the loop after four frames.
    const float spin = frame * (kPi / 6.0f);
    for (int i = 0; i < 3; ++i) {
        // The angle from the blade's centre line. The last term bends that line by 0.23 radians
        // per pixel of radius, which makes the curl.
        float a = theta - spin - i * (2.0f * kPi / 3.0f) - 0.23f * r;
        // Wraps the difference into -pi to pi; otherwise a pixel on the blade could seem a full
        // turn away.
        a = std::remainder(a, 2.0f * kPi);
        // The half width is 0.6 radians up to radius 4.5 and narrows to 0.05 at the tip.
        const float halfWidth = 0.55f * clamp01((14.5f - r) / 10.0f) + 0.05f;
        // Multiplying by the radius turns the angle into an arc length in pixels, the unit of the
        // other distances given to coverage.
        const float edge = (std::fabs(a) - halfWidth) * std::max(r, 1.0f);
        if (r > 3.5f && r < 14.5f) {
            const float shadeAcross = a / std::max(halfWidth, 0.01f); // -1 leading, 1 trailing
            Color blade = mix(kBladeEdge, kBlade, clamp01(0.5f + 0.5f * shadeAcross));
            blade = brighten(blade, 0.75f + 0.4f * clamp01((14.5f - r) / 10.0f));
            blade.a = coverage(edge) * coverage(r - 14.5f);
            out = over(blade, out);
        }
    }
    // The pulse is 1, 0.85, 0.7 and 0.85 over the four frames. The core radius never falls below
    // 3.85, so it covers the blades' inner ends at 3.5.
    const float pulse = 0.85f + 0.15f * std::cos(frame * kPi * 0.5f);
    Color core = mix(kSwirlCore, kBlade, clamp01(r / (5.5f * pulse)));
    core.a = coverage(r - 5.5f * pulse);
    out = over(core, out);
    out = over(withAlpha(kSwirlEye, coverage(r - 1.6f)), out);
    return out;
}

} // namespace

// Explosion colour ramp, hottest first.
Color fireball(Vec2 p, Vec2 centre, float radius, float t, unsigned seed) {
    const Color white = rgb(255, 255, 230);
    const Color yellow = rgb(255, 216, 80);
    const Color orange = rgb(255, 128, 30);
    const Color red = rgb(190, 40, 20);
    const Color smoke = rgb(60, 52, 52);
    const float d = length(p - centre) / radius;
    // Moving the noise with t makes the flames change shape from frame to frame under one seed.
    const float n = fbm2(p.x * 0.28f, p.y * 0.28f + t * 5.0f, 0, 0, 3, seed);
    // Solid up to 0.55 of the radius and gone at 1. Noise shifts that edge: a value of 0.7 adds
    // 0.14 to the distance and pulls the outline in.
    const float density = smoothstep(1.0f, 0.55f, d + (n - 0.5f) * 0.7f);
    if (density <= 0.0f) {
        return {};
    }
    // Heat falls from the centre outwards and over the life of the blast.
    const float heat = clamp01((1.0f - d) * (1.3f - t) + (n - 0.5f) * 0.5f);
    // Each band is 0.25 wide and shares its end colour with the next, so the ramp has no jumps. A
    // heat of 0.6 is 0.4 of the way from orange to yellow.
    Color c = heat > 0.75f   ? mix(yellow, white, (heat - 0.75f) / 0.25f)
              : heat > 0.5f  ? mix(orange, yellow, (heat - 0.5f) / 0.25f)
              : heat > 0.25f ? mix(red, orange, (heat - 0.25f) / 0.25f)
                             : mix(smoke, red, heat / 0.25f);
    // Late in its life the smoke breaks up into holes.
    const float holes = t > 0.6f ? smoothstep(0.3f, 0.6f, n + (1.0f - t)) : 1.0f;
    // At t = 0.95, noise of 0.4 gives 0.45, the middle of the smoothstep, so half the density
    // remains.
    c.a = density * holes;
    return c;
}

namespace {

const float kBlastLife[kAnimationFrames] = {0.12f, 0.38f, 0.66f, 0.95f};
const float kBlastRadius[kAnimationFrames] = {8.0f, 11.5f, 14.0f, 15.5f};

Color explosionColor(int frame, Vec2 p) {
    const Vec2 c{16.0f, 16.0f};
    Color out = fireball(p, c, kBlastRadius[frame], kBlastLife[frame], 0xB1A57u);
    // Sparks thrown outwards.
    Rng rng(0x5BA4C5u);
    // The generator restarts from the same seed for every pixel and frame, so all calls agree on
    // where the sparks are.
    for (int i = 0; i < 7; ++i) {
        const float a = rng.range(0.0f, 2.0f * kPi);
        const float speed = rng.range(0.9f, 1.25f);
        if (frame == 0) {
            continue;
        }
        // Angle and speed stay fixed for each spark while the blast radius grows, so it flies
        // straight outwards.
        const float r = kBlastRadius[frame] * speed;
        const Vec2 s = c + Vec2{std::cos(a) * r, std::sin(a) * r};
        // Falls from 0.78 in frame 1 to 0.34 in frame 3, which reddens the sparks and shrinks them
        // from about 1 to 0.6 pixels.
        const float k = 1.0f - frame * 0.22f;
        out = over(withAlpha(mix(rgb(255, 190, 80), rgb(255, 255, 220), k),
                             coverage(length(p - s) - 0.9f * k - 0.3f)),
                   out);
    }
    return out;
}

} // namespace

bool writeEnemies(const std::string& dir) {
    std::vector<Image> rocks;
    for (int f = 0; f < kAnimationFrames; ++f) {
        Image img(kAsteroidFrame.width, kAsteroidFrame.height);
        img.paint([f](Vec2 p) { return rockColor(f, p); }, 3);
        rocks.push_back(img);
    }
    const Image asteroid = joinFrames(rocks);
    std::vector<Image> breaking;
    for (int f = 0; f < kAnimationFrames; ++f) {
        // All four steps break up the unrotated first frame, so the pieces keep one surface
        // pattern.
        breaking.push_back(breakingRock(rocks[0], f));
    }
    const Image bulletHead = renderSheet(kBulletHeadFrame, kAnimationFrames, bulletHeadColor);
    const Image swirl = renderSheet(kSwirlFrame, kAnimationFrames, swirlColor);
    const Image explosion = renderSheet(kExplosionFrame, kAnimationFrames, explosionColor);
    return saveSprite(dir + "/graphics/asteroid_flying.bmp", asteroid) &&
           saveSprite(dir + "/graphics/asteroid_hit.bmp",
                      flashed(asteroid, rgb(255, 190, 140), 0.3f)) &&
           saveSprite(dir + "/graphics/asteroid_destroyed.bmp", joinFrames(breaking)) &&
           saveSprite(dir + "/graphics/bullet_head_flying.bmp", bulletHead) &&
           saveSprite(dir + "/graphics/bullet_head_hit.bmp",
                      flashed(bulletHead, rgb(255, 235, 220), 0.55f)) &&
           saveSprite(dir + "/graphics/swirl_flying.bmp", swirl) &&
           saveSprite(dir + "/graphics/swirl_hit.bmp", flashed(swirl, rgb(255, 255, 255), 0.55f)) &&
           saveSprite(dir + "/graphics/explosion.bmp", explosion);
}

} // namespace assets
