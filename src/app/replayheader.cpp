#include "app/replay.h"
#include "app/replayfields.h"

namespace Replay::Fields {

namespace {

// The first line names the file's kind and format before anything else is trusted.
std::string readMagic(LineCursor& lines) {
    uint64_t version = 0;
    if (!lines.fields() || lines.first != MAGIC) {
        return lines.error("not a Korvash replay file (it must start with \"" + std::string(MAGIC) +
                           " " + std::to_string(FORMAT_VERSION) + "\")");
    }
    if (!parseNumber(lines.second, UINT32_MAX, version)) {
        return lines.error("the format version is not a number");
    }
    if (version != FORMAT_VERSION) {
        return lines.error("format version " + std::to_string(version) +
                           "; this game reads version " + std::to_string(FORMAT_VERSION));
    }
    lines.next();
    return "";
}

// One header line, "<name> <value>"; its value is then `lines.second`.
bool headerField(LineCursor& lines, std::string_view name, std::string& error) {
    // The end is tested first because fields() is false there too, and a cut file would be
    // reported as a malformed line.
    if (lines.atEnd()) {
        error = lines.error("the file ends inside its header: it is truncated");
    } else if (!lines.fields() || lines.first != name) {
        error = lines.error("expected \"" + std::string(name) + " <value>\"");
    }
    // `error` must be empty on entry, as the result is read from it.
    return error.empty();
}

} // namespace

std::string checkFirstLine(std::string_view line) {
    // checkText() wants a line end, so one is added; a CR left on `line` thus becomes part of a CR
    // LF. `text` must outlive `lines`, which only views it.
    const std::string text = std::string(line) + "\n";
    const std::string error = checkText(text);
    if (!error.empty()) {
        return error;
    }
    LineCursor lines(text);
    return readMagic(lines);
}

std::string readHeader(LineCursor& lines, Game& game) {
    std::string error = readMagic(lines);
    uint64_t ticks = 0;
    if (!error.empty()) {
        return error;
    }
    if (!headerField(lines, "game", error)) {
        return error;
    }
    if (lines.second.size() > 64) {
        return lines.error("the game version is longer than 64 characters");
    }
    game.gameVersion = lines.second;
    lines.next();
    if (!headerField(lines, "data", error)) {
        return error;
    }
    if (!parseFileHex(lines.second, game.dataHash)) {
        return lines.error("the data hash is not 16 lower-case hex digits");
    }
    lines.next();
    if (!headerField(lines, "rand", error)) {
        return error;
    }
    if (!parseNumber(lines.second, MAX_RAND_DRAWN, game.randDrawn)) {
        return lines.error("the rand count is not a number from 0 to " +
                           std::to_string(MAX_RAND_DRAWN));
    }
    lines.next();
    if (!headerField(lines, "ticks", error)) {
        return error;
    }
    if (!parseNumber(lines.second, MAX_TICKS, ticks) || ticks == 0) {
        return lines.error("the tick count is not a number from 1 to " + std::to_string(MAX_TICKS));
    }
    lines.next();
    // MAX_TICKS has bounded the count by now, so a short file cannot ask for memory without limit.
    game.keys.resize(ticks);
    return "";
}

} // namespace Replay::Fields
