#include "world/gamerandom.h"

#include <cstdlib>

namespace GameRandom {

namespace {
uint64_t count = 0;
}

int next() {
    ++count;
    return std::rand();
}

uint64_t drawn() {
    return count;
}

void restart(uint64_t newCount) {
    std::srand(1);
    for (uint64_t i = 0; i < newCount; ++i) {
        std::rand();
    }
    count = newCount;
}

} // namespace GameRandom
