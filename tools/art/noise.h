#pragma once

#include <cstdint>

// Fixed-seed randomness: every picture and sound comes out the same on every build.
namespace art {

// SplitMix64: small, fast and fully defined by its constants, so its sequence never changes.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float uniform() { return static_cast<float>(next() >> 40) / 16777216.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

  private:
    uint64_t state_;
};

uint32_t hash3(int x, int y, int z, uint32_t seed);

// Smooth value noise in [0, 1]. The 2-D form repeats every periodX by periodY lattice
// cells, which is what makes the background tile join without a seam.
float valueNoise2(float x, float y, int periodX, int periodY, uint32_t seed);
float valueNoise3(float x, float y, float z, uint32_t seed);

// Sum of `octaves` layers of noise, each twice the frequency and half the weight of the
// last; the periods double with the frequency, so the sum tiles like its first octave.
float fbm2(float x, float y, int periodX, int periodY, int octaves, uint32_t seed);
float fbm3(float x, float y, float z, int octaves, uint32_t seed);

} // namespace art
