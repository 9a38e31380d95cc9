#include "world/gamerandom.h"

#include <array>

namespace GameRandom {

namespace {

// random(3)'s default state: degree 31, the two taps 3 apart.
constexpr int DEGREE = 31;
constexpr int SEPARATION = 3;

struct State {
    std::array<uint32_t, DEGREE> table{};
    int front = SEPARATION; // the entry that gets the sum
    int rear = 0;           // the entry added to it

    uint32_t step() {
        table[front] += table[rear];
        const uint32_t sum = table[front];
        front = (front + 1) % DEGREE;
        rear = (rear + 1) % DEGREE;
        return sum >> 1;
    }
};

State seeded(unsigned seed) {
    State state;
    if (seed == 0) {
        seed = 1;
    }
    // The seed fills the table through the minimal standard generator, 16807 x mod 2^31 - 1
    // (Schrage's form, as glibc computes it, for seeds above 2^31 too), ...
    int32_t word = static_cast<int32_t>(seed);
    state.table[0] = seed;
    for (int i = 1; i < DEGREE; ++i) {
        const int64_t hi = word / 127773;
        const int64_t lo = word % 127773;
        word = static_cast<int32_t>(16807 * lo - 2836 * hi);
        if (word < 0) {
            word += 2147483647;
        }
        state.table[i] = static_cast<uint32_t>(word);
    }
    // ... and the first ten rounds of the table are thrown away.
    for (int i = 0; i < 10 * DEGREE; ++i) {
        state.step();
    }
    return state;
}

State state = seeded(1);
uint64_t count = 0;

} // namespace

int next() {
    ++count;
    return static_cast<int>(state.step());
}

uint64_t drawn() {
    return count;
}

void restart(uint64_t newCount) {
    state = seeded(1);
    for (uint64_t i = 0; i < newCount; ++i) {
        state.step();
    }
    count = newCount;
}

void reseed(unsigned seed) {
    state = seeded(seed);
    count = 0;
}

} // namespace GameRandom
