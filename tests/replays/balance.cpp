// Measures the stages with the scripted pilots, headless on the game folder: for each stage
// how long it lasts, how often the careful pilot clears it and with how much life, how soon
// the top-strip camper is hit, and whether a ship parked anywhere can clear it unhurt.
//   balance GAME_FOLDER [GAMES]        (scripts/measure_balance.sh runs it)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless.h"
#include "support/pilots.h"
#include "support/stagerun.h"
#include "world/stagetable.h"

namespace {

struct Tally {
    int games = 0;
    int cleared = 0;
    long clearTicks = 0;
    long lifeKept = 0;
    int minLife = 1 << 30;
    long firstHits = 0;
    int hitGames = 0;
    int destroyed = 0;
    long destroyedTicks = 0;
    int destroyedAtBoss = 0;
};

// The boss comes on screen this many ticks into a stage: from x 6000 at 1 pixel a tick.
constexpr int BOSS_ARRIVAL = 6000 - 640;

void add(Tally& tally, const stagerun::Outcome& outcome) {
    ++tally.games;
    if (outcome.cleared) {
        ++tally.cleared;
        tally.clearTicks += outcome.ticks;
        tally.lifeKept += outcome.lifeLeft;
        tally.minLife = std::min(tally.minLife, outcome.lifeLeft);
    }
    if (outcome.destroyed) {
        ++tally.destroyed;
        tally.destroyedTicks += outcome.destroyedTick;
        tally.destroyedAtBoss += outcome.destroyedTick >= BOSS_ARRIVAL ? 1 : 0;
    }
    if (outcome.firstHitTick >= 0) {
        ++tally.hitGames;
        tally.firstHits += outcome.firstHitTick;
    }
}

// Stage 0 stands for the whole game.
void print(const char* who, int stage, const Tally& t) {
    if (stage == 0) {
        std::printf("all stages %-8s: won %d of %d", who, t.cleared, t.games);
    } else {
        std::printf("stage %d %-8s: cleared %d of %d", stage, who, t.cleared, t.games);
    }
    if (t.cleared > 0) {
        std::printf(", in %.1f s on average, life kept %.0f on average (least %d)",
                    t.clearTicks / 100.0 / t.cleared, static_cast<double>(t.lifeKept) / t.cleared,
                    t.minLife);
    }
    if (t.hitGames > 0) {
        std::printf(", first hit after %.1f s on average", t.firstHits / 100.0 / t.hitGames);
    }
    if (t.destroyed > 0) {
        std::printf("; destroyed in %d, after %.1f s on average, %d of them in the boss fight",
                    t.destroyed, t.destroyedTicks / 100.0 / t.destroyed, t.destroyedAtBoss);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: balance GAME_FOLDER [GAMES]\n");
        return 2;
    }
    const int games = argc > 2 ? std::atoi(argv[2]) : 20;
    std::filesystem::current_path(argv[1]);
    const std::string startError = ReplaySession::startHeadless();
    if (!startError.empty()) {
        std::fprintf(stderr, "balance: the library did not start: %s\n", startError.c_str());
        return 1;
    }
    // Whole games, every stage in a row as the player plays them.
    Tally whole;
    Tally wholeAce;
    for (int game = 0; game < games; ++game) {
        pilots::Careful pilot(4 + game % 5);
        add(whole, stagerun::play(
                       1, [&](const PlayState& play) { return pilot(play); },
                       static_cast<uint64_t>(game), 1, 60000, StageTable::COUNT));
        add(wholeAce, stagerun::play(1, pilots::ace, static_cast<uint64_t>(game), 1, 60000,
                                     StageTable::COUNT));
    }
    print("careful", 0, whole);
    print("ace", 0, wholeAce);
    for (int stage = 1; stage <= StageTable::COUNT; ++stage) {
        // Each stage alone with a fresh ship, its gun as the stages before leave it: at level
        // 1 in the first, widened by both of the first stage's power-ups after it.
        const int gunLevel = stage == 1 ? 1 : 3;
        // The careful pilot, with a little more or less caution from game to game, against
        // the boss's dice thrown from another start each game.
        Tally careful;
        for (int game = 0; game < games; ++game) {
            pilots::Careful pilot(4 + game % 5);
            add(careful, stagerun::play(
                             stage, [&](const PlayState& play) { return pilot(play); },
                             static_cast<uint64_t>(game), gunLevel));
        }
        print("careful", stage, careful);
        Tally ace;
        for (int game = 0; game < games; ++game) {
            add(ace, stagerun::play(stage, pilots::ace, static_cast<uint64_t>(game), gunLevel));
        }
        print("ace", stage, ace);
        // The camper and the parked ships have the gun at its widest from the start, as if
        // they had taken the power-ups: the worst case for the stage.
        Tally camper;
        add(camper, stagerun::play(stage, pilots::camper, 0, 3));
        print("camper", stage, camper);
        // Parked anywhere: every 40 rows from the top strip down, at three places across.
        int unhurtClears = 0;
        int parked = 0;
        for (int y = pilots::TOP_STRIP_Y; y <= 438; y += 40) {
            for (const int x : {3, 200, 400}) {
                const stagerun::Outcome outcome = stagerun::play(
                    stage, [x, y](const PlayState&) { return pilots::parker(x, y); }, 0, 3);
                ++parked;
                if (outcome.cleared && outcome.firstHitTick < 0) {
                    ++unhurtClears;
                    std::printf("stage %d: parked at (%d, %d) clears it unhurt\n", stage, x, y);
                }
            }
        }
        std::printf("stage %d parked  : %d of %d places clear it unhurt\n", stage, unhurtClears,
                    parked);
    }
    return 0;
}
