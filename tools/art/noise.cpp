/*
 * Repeatable noise made by hashing whole-number lattice points and blending between them. hash3
 * scrambles a point and a seed, lattice scales that to 0..1, the valueNoise functions blend the
 * corners around a position, and the fbm functions sum several octaves. Results depend on the
 * arguments alone, so changing a constant here changes the pictures built on it.
 */
#include "art/noise.h"

#include <cmath>

namespace art {

uint32_t hash3(int x, int y, int z, uint32_t seed) {
    uint32_t h = seed * 0x27D4EB2Du;
    // The unsigned casts make negative coordinates and overflow wrap in a defined way.
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h = (h << 17) | (h >> 15);
    h ^= static_cast<uint32_t>(z) * 0x165667B1u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

namespace {

float lattice(int x, int y, int z, uint32_t seed) {
    // Keeps the top 24 bits, which a float holds exactly; dividing by the largest such value makes
    // 1 reachable.
    return static_cast<float>(hash3(x, y, z, seed) >> 8) / 16777215.0f;
}

float fade(float t) {
    // Slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

int wrap(int v, int period) {
    if (period <= 0) {
        return v;
    }
    // The remainder of a negative number is negative: -1 with period 8 gives -1, then 7.
    const int m = v % period;
    return m < 0 ? m + period : m;
}

} // namespace

float valueNoise2(float x, float y, int periodX, int periodY, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = fade(x - x0);
    const float fy = fade(y - y0);
    const int xa = wrap(x0, periodX);
    // Wrapping after the step joins the tile's ends: with period 8, cell 7 blends column 7 into
    // column 0.
    const int xb = wrap(x0 + 1, periodX);
    const int ya = wrap(y0, periodY);
    const int yb = wrap(y0 + 1, periodY);
    const float a = lattice(xa, ya, 0, seed);
    const float b = lattice(xb, ya, 0, seed);
    const float c = lattice(xa, yb, 0, seed);
    const float d = lattice(xb, yb, 0, seed);
    const float top = a + (b - a) * fx;
    const float bottom = c + (d - c) * fx;
    return top + (bottom - top) * fy;
}

float valueNoise3(float x, float y, float z, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const int z0 = static_cast<int>(std::floor(z));
    const float fx = fade(x - x0);
    const float fy = fade(y - y0);
    const float fz = fade(z - z0);
    // Blends the four corners on each of two z planes, then between the planes.
    float layer[2];
    for (int k = 0; k < 2; ++k) {
        const float a = lattice(x0, y0, z0 + k, seed);
        const float b = lattice(x0 + 1, y0, z0 + k, seed);
        const float c = lattice(x0, y0 + 1, z0 + k, seed);
        const float d = lattice(x0 + 1, y0 + 1, z0 + k, seed);
        const float top = a + (b - a) * fx;
        const float bottom = c + (d - c) * fx;
        layer[k] = top + (bottom - top) * fy;
    }
    return layer[0] + (layer[1] - layer[0]) * fz;
}

float fbm2(float x, float y, int periodX, int periodY, int octaves, uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // A separate seed for each octave keeps their lattices from repeating one another.
        sum += weight * valueNoise2(x, y, periodX, periodY, seed + 101u * i);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        periodX *= 2;
        periodY *= 2;
        weight *= 0.5f;
    }
    // Brings the sum back to 0..1; three octaves weigh 0.875 together. At least one octave is
    // needed, or this divides zero by zero.
    return sum / total;
}

float fbm3(float x, float y, float z, int octaves, uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * valueNoise3(x, y, z, seed + 101u * i);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        z *= 2.0f;
        weight *= 0.5f;
    }
    return sum / total;
}

} // namespace art
