/*
 * Replays a recording without drawing and turns the result into an exit status. verify loads the
 * file, starts the headless library and plays; printDigests then writes digests to `out`, and
 * judge compares them with the file's and the expected one, writing what differs to `err`. Both
 * take the last digest, so verify returns before them when there is none. Digests are indexed by
 * tick, with tick 0 first.
 */
#include "app/verify.h"

#include <allegro.h>

#include "app/headless.h"
#include "app/replayfile.h"
#include "app/replayplay.h"
#include "shell/gamemanager.h"

namespace ReplaySession {

namespace {

// The first tick whose digest differs from the file's; reports it on `err`.
bool firstDifference(const CommandLine& line, const Replay::Game& game, const Outcome& outcome,
                     std::FILE* err) {
    const std::size_t played = outcome.digests.size();
    for (const Replay::TickDigest& recorded : game.digests) {
        const auto tick = static_cast<std::size_t>(recorded.tick);
        // Ten played ticks have digests 0 to 9, so a recorded digest for tick 10 has nothing to be
        // compared with and counts as the difference.
        if (tick >= played) {
            std::fprintf(err, "korvash: %s: first differing tick %zu: play had ended\n",
                         line.file.c_str(), tick);
            return true;
        }
        if (outcome.digests[tick] != recorded.digest) {
            std::fprintf(err, "korvash: %s: first differing tick %zu: digest %s, recorded %s\n",
                         line.file.c_str(), tick, Replay::hex(outcome.digests[tick]).c_str(),
                         Replay::hex(recorded.digest).c_str());
            return true;
        }
    }
    // Also the answer for a file without digests, which leaves only --expect to judge it by.
    return false;
}

void printDigests(const CommandLine& line, const Outcome& outcome, std::FILE* out) {
    const std::size_t played = outcome.digests.size();
    // With 250 digests and a step of 100 this prints ticks 0, 100 and 200, and the line after the
    // loop prints 249. The step must be above 0, or the loop would not end.
    for (std::size_t tick = 0; tick < played; tick += static_cast<std::size_t>(line.digestEvery)) {
        std::fprintf(out, "tick %zu %s\n", tick, Replay::hex(outcome.digests[tick]).c_str());
    }
    std::fprintf(out, "final %zu %s\n", played - 1, Replay::hex(outcome.digests.back()).c_str());
    // Flushed before judge writes to `err`, so the digests come first when both streams go to one
    // place.
    std::fflush(out);
}

// The exit status of a replay that played at least one tick.
int judge(const CommandLine& line, const Replay::Game& game, const Outcome& outcome,
          std::FILE* err) {
    const uint64_t final = outcome.digests.back();
    // The early end is only reported here; the status depends on the two comparisons below.
    if (outcome.endedEarly) {
        std::fprintf(err, "korvash: %s: play ended in tick %zu, before the %zu recorded ticks\n",
                     line.file.c_str(), outcome.digests.size() - 1, game.keys.size());
    }
    int status = firstDifference(line, game, outcome, err) ? 1 : 0;
    // Tested even after a difference was found, so both messages can appear in one run.
    if (line.expect && *line.expect != final) {
        std::fprintf(err, "korvash: %s: final digest %s differs from the expected %s%s\n",
                     line.file.c_str(), Replay::hex(final).c_str(),
                     Replay::hex(*line.expect).c_str(),
                     game.digests.empty() ? " (the file holds no per-tick digests)" : "");
        status = 1;
    }
    return status;
}

} // namespace

int verify(const CommandLine& line, std::FILE* out, std::FILE* err) {
    Replay::Game game;
    if (!loadReporting(line.file, game, err)) {
        return 2;
    }
    const std::string startError = startHeadless();
    if (!startError.empty()) {
        std::fprintf(err, "korvash: the library did not start: %s\n", startError.c_str());
        // Kept apart from 0, 1 and 2, which tell about the recording.
        return -1;
    }

    const Outcome outcome = playHeadless(game, false);
    destroy_bitmap(GameManager::buffer);
    // Cleared so that nothing reaches the destroyed bitmap through the shared pointer.
    GameManager::buffer = nullptr;
    if (outcome.digests.empty()) {
        std::fprintf(err, "korvash: %s: the game did not start\n", line.file.c_str());
        return 1;
    }
    printDigests(line, outcome, out);
    return judge(line, game, outcome, err);
}

} // namespace ReplaySession
