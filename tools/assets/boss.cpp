// The cyclops: an armoured sphere with one great eye. Its collision box is the 50x50
// square at the top-left of each 64x64 frame, so the body sits there and only the
// thrusters reach beyond it.
#include <algorithm>
#include <cmath>

#include "art/noise.h"
#include "assets/assets.h"

namespace assets {

using namespace art;

namespace {

// With a radius of 23 around (26, 26) the sphere spans 3 to 49 on both axes, which keeps it inside
// the 50x50 collision square. Changing the centre or the radius means checking that sum again.
const Vec2 kBodyCentre{26.0f, 26.0f};
constexpr float kBodyRadius = 23.0f;
const Vec2 kEyeCentre{21.0f, 25.0f};
constexpr float kSocketRadius = 12.0f;
constexpr float kEyeRadius = 10.2f;

const Color kArmour = rgb(150, 30, 42);
const Color kArmourDark = rgb(70, 12, 22);
const Color kTrim = rgb(214, 170, 70);
const Color kPod = rgb(84, 70, 80);
const Color kSclera = rgb(240, 230, 206);
const Color kVein = rgb(200, 60, 60);
const Color kIrisOuter = rgb(255, 110, 10);
const Color kIrisInner = rgb(255, 230, 90);
const Color kPupil = rgb(10, 4, 6);
const Color kLamp = rgb(255, 230, 120);
const Color kThrust = rgb(255, 140, 60);

// Where the iris looks in each frame: it searches, mostly towards the player on the left.
const Vec2 kGaze[kAnimationFrames] = {{-3.0f, 0.0f}, {-3.2f, -2.2f}, {-1.8f, 1.4f}, {-3.6f, 0.8f}};
// Four values are given for kAnimationFrames entries, here and in kGaze: a larger frame count
// would still compile and fill the rest with zeros.
const float kThrustLength[kAnimationFrames] = {5.0f, 8.5f, 6.5f, 9.5f};

// Layers one engine from back to front: flame, pod, nozzle. The points from and to must differ,
// because the axis direction divides by the distance between them.
Color thruster(int frame, Vec2 p, Vec2 from, Vec2 to) {
    Color out;
    const Vec2 dir = (to - from) * (1.0f / length(to - from));
    const float len = kThrustLength[frame];
    const Vec2 flameEnd = to + dir * len;
    // A longer flame is also thinner: the capsule radius is 2.6 at length 5 and 2.06 at 9.5.
    const float flame = sdCapsule(p, to, flameEnd, 3.2f - 0.12f * len);
    // The distance is negative inside the flame, so the colour turns from orange at the edge to
    // near white 1.5 pixels in.
    out = withAlpha(mix(kThrust, rgb(255, 240, 200), clamp01(-flame / 1.5f)), coverage(flame));
    auto pod = [from, to](Vec2 q) { return sdCapsule(q, from, to, 5.0f); };
    Color podColor = bevelled(pod, p, kPod, 2.5f, 0.5f);
    // A gold band round the pod and a dark nozzle at its end.
    const float along = dot(p - from, dir);
    // For the upper pod, from (40, 12) to (51, 8), the length is about 11.7, so the band is
    // centred about 5.3 along the axis and is 2 pixels wide.
    const float podLength = length(to - from);
    if (podColor.a > 0.0f && std::fabs(along - podLength * 0.45f) < 1.0f) {
        // Keeping the pod's own alpha gives the band the same edge as the pod beneath it.
        podColor = Color{kTrim.r * 0.8f, kTrim.g * 0.8f, kTrim.b * 0.8f, podColor.a};
    }
    out = over(podColor, out);
    out = over(withAlpha(rgb(30, 20, 24), coverage(sdCircle(p, to, 2.6f))), out);
    return out;
}

// Paints from back to front, so the sphere hides the inner ends of the pods and the eye lies over
// the gold ring. Where nothing is drawn the result stays the default Color.
Color bossColor(int frame, Vec2 p) {
    Color out = thruster(frame, p, {40.0f, 12.0f}, {51.0f, 8.0f});
    out = over(thruster(frame, p, {40.0f, 40.0f}, {51.0f, 44.0f}), out);

    // Armoured sphere: lit as a ball, with plate seams along meridians and a gold ring.
    const Vec2 d = p - kBodyCentre;
    const float r = length(d);
    if (r < kBodyRadius + 1.0f) {
        // The test above admits one pixel beyond the radius for the soft edge. Clamping to 1 there
        // gives the normal a z of 0.
        const float rr = std::min(r / kBodyRadius, 1.0f);
        const Vec3 n{d.x / kBodyRadius, d.y / kBodyRadius, std::sqrt(std::max(0.0f, 1 - rr * rr))};
        const float angle = std::atan2(d.y, d.x);
        // The remainder is the distance to the nearest seam as a fraction of a 45 degree plate,
        // from 0 to 0.5. The 0.05 limit below therefore darkens 2.25 degrees on each side of a
        // seam.
        const float plate = std::fabs(std::remainder(angle * 8.0f / (2.0f * kPi), 1.0f));
        const float grain = fbm2(p.x * 0.3f, p.y * 0.3f, 0, 0, 3, 0xB055u);
        Color base = mix(kArmourDark, kArmour, 0.6f + 0.5f * grain);
        if (plate < 0.05f && r > 15.0f) {
            base = kArmourDark;
        }
        // Tested after the seams, so the ring runs unbroken across them.
        if (std::fabs(r - 19.5f) < 1.1f) {
            base = kTrim;
        }
        Color body = shade(base, normalize(n), 0.3f, 0.6f, 24.0f);
        body.a = coverage(r - kBodyRadius);
        out = over(body, out);
        // Rivet lamps on the gold ring blink in pairs.
        for (int i = 0; i < 8; ++i) {
            // The half step of 22.5 degrees puts each lamp midway between two seams.
            const float a = i * (2.0f * kPi / 8.0f) + kPi / 8.0f;
            const Vec2 lamp = kBodyCentre + Vec2{std::cos(a) * 19.5f, std::sin(a) * 19.5f};
            // Neighbouring lamps have opposite states, and each lamp changes state with every
            // frame.
            const bool lit = (i + frame) % 2 == 0;
            out = over(
                withAlpha(lit ? kLamp : brighten(kLamp, 0.3f), coverage(length(p - lamp) - 1.1f)),
                out);
        }
    }

    // Socket, eyeball, iris and slit pupil.
    const float socket = length(p - kEyeCentre) - kSocketRadius;
    out = over(withAlpha(rgb(24, 6, 10), coverage(socket)), out);
    const Vec2 e = p - kEyeCentre;
    const float er = length(e);
    if (er < kEyeRadius + 1.0f) {
        // Without the clamp, k would pass 1 in the one-pixel margin and the square root below
        // would be NaN.
        const float k = std::min(er / kEyeRadius, 1.0f);
        const Vec3 n = normalize({e.x / kEyeRadius, e.y / kEyeRadius, std::sqrt(1 - k * k)});
        Color eye = kSclera;
        const float vein = valueNoise2(p.x * 0.8f, p.y * 0.8f, 0, 0, 0xE7Eu);
        // Noise close to 0.5 forms thin winding lines, which serve as veins. The limit on k keeps
        // them out of the middle of the eye.
        if (std::fabs(vein - 0.5f) < 0.04f && k > 0.55f) {
            eye = mix(eye, kVein, 0.7f);
        }
        // The longest gaze offset is about 3.9 pixels. With the iris radius of 5.6 that makes 9.5,
        // still inside the eyeball's 10.2.
        const Vec2 iris = kEyeCentre + kGaze[frame];
        const float ir = length(p - iris);
        if (ir < 5.6f) {
            // A whole number of waves, 14, makes the rays meet where atan2 jumps from pi to -pi.
            const float rays =
                0.85f + 0.15f * std::sin(std::atan2(p.y - iris.y, p.x - iris.x) * 14);
            eye = brighten(mix(kIrisInner, kIrisOuter, ir / 5.6f), rays);
            const float pupil = sdEllipse(p, iris, {1.3f, 3.8f});
            eye = mix(eye, kPupil, coverage(pupil));
        }
        // Shading comes after the iris and pupil are mixed in, so one highlight runs over the
        // whole eyeball.
        Color lit = shade(eye, n, 0.45f, 0.9f, 40.0f);
        lit.a = coverage(er - kEyeRadius);
        out = over(lit, out);
        // Heavy upper lid plate casts the top of the eye into shadow.
        auto lid = [](Vec2 q) { return sdCircle(q, kEyeCentre + Vec2{0.0f, -12.5f}, 8.6f); };
        // Drawn inside the eye's distance test, so the lid is cut off one pixel beyond the
        // eyeball.
        out = over(bevelled(lid, p, kArmourDark, 2.0f, 0.4f), out);
    }
    return out;
}

// The dying sequence: fires break out across the body and finally swallow it.
struct Blast {
    Vec2 at;
    float radius;
    // Index of the first dying frame in which this fire burns.
    int startFrame;
};
// Drawn in list order, so the later fires cover the earlier ones and the largest comes last.
const Blast kBlasts[] = {
    {{14.0f, 16.0f}, 9.0f, 0},  {{34.0f, 34.0f}, 10.0f, 0}, {{30.0f, 12.0f}, 11.0f, 1},
    {{12.0f, 36.0f}, 10.0f, 1}, {{26.0f, 26.0f}, 18.0f, 2}, {{44.0f, 22.0f}, 10.0f, 2},
    {{26.0f, 28.0f}, 26.0f, 3},
};

Image dyingFrame(const Image& normal, int frame) {
    Image img(kBossFrame.width, kBossFrame.height);
    img.paint(
        [&](Vec2 p) {
            // Truncation picks the pixel that holds p, and the clamp keeps the index valid at the
            // borders.
            const int x = std::clamp(static_cast<int>(p.x), 0, normal.width() - 1);
            const int y = std::clamp(static_cast<int>(p.y), 0, normal.height() - 1);
            Color body = normal.at(x, y);
            // Charred and cracked, more with every frame.
            const float crack = fbm2(p.x * 0.35f, p.y * 0.35f, 0, 0, 3, 0xC4A6u);
            body = brighten(body, 1.0f - 0.2f * frame);
            if (std::fabs(crack - 0.5f) < 0.03f + 0.015f * frame && body.a > 0.0f) {
                body = mix(body, rgb(255, 170, 60), 0.9f);
            }
            if (frame == 3) {
                body.a *= 0.6f;
            }
            Color out = body;
            for (const Blast& b : kBlasts) {
                if (b.startFrame > frame) {
                    continue;
                }
                // A fire starting in frame 0 has ages 0.25, 0.5, 0.75 and 1, so its radius grows
                // from 0.725 to 1.1 times the listed one. The age passed to fireball stops at 0.9,
                // which leaves some heat in the last frame.
                const float age = (frame - b.startFrame + 1) / 4.0f;
                out = over(fireball(p, b.at, b.radius * (0.6f + 0.5f * age), std::min(age, 0.9f),
                                    0xD1E0u + b.startFrame),
                           out);
            }
            return out;
        },
        3);
    return img;
}

} // namespace

bool writeBoss(const std::string& dir) {
    std::vector<Image> normal;
    for (int f = 0; f < kAnimationFrames; ++f) {
        Image img(kBossFrame.width, kBossFrame.height);
        img.paint([f](Vec2 p) { return bossColor(f, p); }, 4);
        normal.push_back(img);
    }
    std::vector<Image> dying;
    for (int f = 0; f < kAnimationFrames; ++f) {
        // Each dying frame chars the normal frame of the same index, so gaze, lamps and thrusters
        // keep moving while it burns.
        dying.push_back(dyingFrame(normal[f], f));
    }
    const Image sheet = joinFrames(normal);
    // The first failed save ends the chain, and the remaining sheets are not attempted.
    return saveSprite(dir + "/graphics/boss1_normal.bmp", sheet) &&
           saveSprite(dir + "/graphics/boss1_hit.bmp", flashed(sheet, rgb(255, 240, 230), 0.5f)) &&
           saveSprite(dir + "/graphics/boss1_dying.bmp", joinFrames(dying));
}

} // namespace assets
