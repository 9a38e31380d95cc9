/*
 * Reads the text of a recording into a Replay::Game; the returned string is empty on success and
 * holds the error otherwise. parse checks the raw text, then passes one LineCursor to the header,
 * key, digest and end readers in file order, each starting where the one before stopped. The key
 * and digest readers take the tick count from the length of game.keys, so the header has to come
 * first. The first error ends the chain, and game then holds whatever was filled in up to there.
 */
#include <algorithm>

#include "app/replay.h"
#include "app/replayfields.h"

namespace Replay {

using namespace Fields;

namespace {

// The tick of a "<tick> <value>" line: at most `limit`, and above `previous` unless `first`.
// `game` has `ticks` ticks, which the message for a bad number names.
std::string readTick(LineCursor& lines, const char* shape, uint64_t limit, uint64_t ticks,
                     bool first, uint64_t previous, uint64_t& tick) {
    if (!lines.fields()) {
        return lines.error(std::string("expected \"") + shape + "\"");
    }
    // Key lines pass MAX_TICKS as the limit and test for the recorded length themselves, with a
    // message of their own; digest lines pass ticks - 1, so for them a tick past the end fails
    // here.
    if (!parseNumber(lines.first, limit, tick)) {
        return lines.error("the tick is not a number from 0 to " + std::to_string(ticks - 1));
    }
    // An equal tick is refused as well as a smaller one: after tick 5, both 5 and 3 fail. On a
    // first line `previous` means nothing, so tick 0 passes.
    if (!first && tick <= previous) {
        return lines.error("tick " + std::to_string(tick) + " comes after tick " +
                           std::to_string(previous) + ": ticks must ascend");
    }
    return "";
}

// Key lines: tick 0 first, then ascending, each set held until the next line's tick.
std::string readKeyLines(LineCursor& lines, Game& game) {
    const uint64_t ticks = game.keys.size();
    uint64_t from = 0;
    uint8_t held = 0;
    bool first = true;
    for (; !lines.atEnd() && lines.line() != "digests" && lines.line() != "end"; lines.next()) {
        uint64_t tick = 0;
        std::string error = readTick(lines, "<tick> <keys>", MAX_TICKS, ticks, first, from, tick);
        if (error.empty() && first && tick != 0) {
            error = lines.error("the first key line must be for tick 0");
        } else if (error.empty() && tick >= ticks) {
            error = lines.error("tick " + std::to_string(tick) + " is past the recorded " +
                                std::to_string(ticks) + " ticks");
        }
        uint8_t keys = 0;
        if (error.empty() && !(error = parseKeys(lines.second, keys)).empty()) {
            error = lines.error(error);
        }
        if (!error.empty()) {
            return error;
        }
        // The set held so far fills the ticks from its own line up to, but not including, this
        // one: with lines for ticks 0 and 5, the second line writes the first set to ticks 0 to 4.
        // On the first line both ends are 0 and nothing is written.
        std::fill(game.keys.begin() + static_cast<std::ptrdiff_t>(from),
                  game.keys.begin() + static_cast<std::ptrdiff_t>(tick), held);
        from = tick;
        held = keys;
        first = false;
    }
    // Still true only if the loop met no key line at all.
    if (first) {
        return lines.error(lines.atEnd() ? "the file ends before its key lines: it is truncated"
                                         : "expected a key line for tick 0");
    }
    // No later line ends the last set, so it holds to the final tick.
    std::fill(game.keys.begin() + static_cast<std::ptrdiff_t>(from), game.keys.end(), held);
    return "";
}

// Optional: the state digest after some ticks, ticks ascending.
std::string readDigests(LineCursor& lines, Game& game) {
    if (lines.atEnd() || lines.line() != "digests") {
        return "";
    }
    const uint64_t ticks = game.keys.size();
    for (lines.next(); !lines.atEnd() && lines.line() != "end"; lines.next()) {
        // parse starts from an empty Game, so an empty list marks the first digest line. A
        // "digests" line followed at once by "end" is accepted and leaves the list empty.
        const bool first = game.digests.empty();
        const uint64_t previous = first ? 0 : static_cast<uint64_t>(game.digests.back().tick);
        uint64_t tick = 0;
        uint64_t digest = 0;
        // ticks - 1 cannot wrap: readKeyLines refuses a recording of 0 ticks, since even tick 0 is
        // past its end.
        std::string error =
            readTick(lines, "<tick> <digest>", ticks - 1, ticks, first, previous, tick);
        if (error.empty() && !parseFileHex(lines.second, digest)) {
            error = lines.error("the digest is not 16 lower-case hex digits");
        }
        if (!error.empty()) {
            return error;
        }
        game.digests.push_back({static_cast<int>(tick), digest});
    }
    return "";
}

// The readers before stop only at the end of the text or on the "end" line, so the line itself
// need not be compared again.
std::string readEnd(LineCursor& lines) {
    if (lines.atEnd()) {
        return lines.error("the file ends before its \"end\" line: it is truncated");
    }
    if (!lines.lastLine()) {
        lines.next();
        return lines.error("text after the \"end\" line");
    }
    return "";
}

} // namespace

// Each step reads its lines and leaves the cursor on the first line it does not own.
std::string parse(std::string_view text, Game& game) {
    // Drops whatever the caller's Game held, so no digests of an earlier recording mix with the
    // new ones.
    game = Game{};
    std::string error = checkText(text);
    if (!error.empty()) {
        return error;
    }
    LineCursor lines(text);
    if ((error = readHeader(lines, game)).empty() && (error = readKeyLines(lines, game)).empty() &&
        (error = readDigests(lines, game)).empty()) {
        error = readEnd(lines);
    }
    return error;
}

} // namespace Replay
