/*
 * Turns the program's arguments into a CommandLine, or into a message saying what is wrong with
 * them. parse() walks the arguments once, handles the plain switches itself and passes an option
 * that needs a value to takeValue(). Several repeats are caught by looking whether a field still
 * has its default. Rules between options are checked after the loop, so the order in which they
 * were given does not matter there.
 */
#include "app/commandline.h"

#include "app/halloffame.h"
#include "app/replay.h"
#include "shell/framescaler.h"

namespace {

constexpr const char* ONE_MODE =
    "only one of --record, --replay, --verify, --scores and --replay-best may be given";

// An option that takes a value, with that value. Returns an empty string, or what is wrong.
std::string takeValue(const std::string& option, const std::string& value, CommandLine& line,
                      bool& digestEveryGiven) {
    if (option == "--expect") {
        uint64_t digest = 0;
        // An earlier --expect is tested first, so a second one is reported as a repeat even when
        // its value is unreadable.
        if (line.expect || !Replay::parseHex(value, digest, true)) {
            return line.expect ? "--expect given twice"
                               : "--expect needs a digest of up to 16 hex digits";
        }
        line.expect = digest;
    } else if (option == "--scale") {
        // One character from '1' up to the digit of MAX_SCALE; for '3' the subtraction below gives
        // 3. Zero is never accepted, so a scale of 0 can stand for not given.
        const bool digit =
            value.size() == 1 && value[0] >= '1' && value[0] <= '0' + FrameScaler::MAX_SCALE;
        if (line.scale != 0 || !digit) {
            return line.scale != 0 ? "--scale given twice"
                                   : "--scale needs a whole number from 1 to 8";
        }
        line.scale = value[0] - '0';
    } else if (option == "--digest-every") {
        // The field starts at its default of 1000, so its value cannot tell whether the option was
        // given; the flag does.
        if (digestEveryGiven) {
            return "--digest-every given twice";
        }
        // Nine digits at most keep std::stoi() within a 32-bit int: 999999999 is below 2147483647.
        // The value is not empty here, as parse() refuses an empty one.
        const bool digits =
            value.size() <= 9 && value.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(value) < 1) {
            return "--digest-every needs a whole number of ticks from 1 to 999999999";
        }
        line.digestEvery = std::stoi(value);
        digestEveryGiven = true;
    } else if (option == "--name") {
        if (!line.pilot.empty() || !HallOfFame::validPilotName(value)) {
            return !line.pilot.empty() ? "--name given twice"
                                       : "--name needs 1 to 12 printable ASCII characters, "
                                         "not starting or ending with a space";
        }
        line.pilot = value;
    } else if (option == "--replay-best") {
        if (line.mode != CommandLine::PLAY) {
            return ONE_MODE;
        }
        // Two digits at most: 07 gives place 7, while 00 and 7a both end as place 0 and are
        // refused.
        const bool digits = !value.empty() && value.size() <= 2 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        const int place = digits ? std::stoi(value) : 0;
        if (place < 1 || place > static_cast<int>(HallOfFame::SIZE)) {
            return "--replay-best needs a place from 1 to 10";
        }
        line.mode = CommandLine::REPLAY_BEST;
        line.place = place;
    } else {
        // PLAY doubles as no mode chosen yet, so the same mode option given twice is refused too.
        if (line.mode != CommandLine::PLAY) {
            return ONE_MODE;
        }
        line.mode = option == "--record"   ? CommandLine::RECORD
                    : option == "--replay" ? CommandLine::REPLAY
                                           : CommandLine::VERIFY;
        line.file = value;
    }
    return "";
}

} // namespace

std::string CommandLine::parse(const std::vector<std::string>& args, CommandLine& line) {
    line = CommandLine{};
    bool digestEveryGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Help ends the parsing at once: later arguments and the checks after the loop are
        // skipped, but an error in an earlier argument has already been returned.
        if (option == "--help" || option == "-h") {
            line.mode = HELP;
            return "";
        }
        if (option == "--window" || option == "--fullscreen") {
            if (line.windowGiven) {
                return "only one of --window and --fullscreen may be given";
            }
            line.windowGiven = true;
            line.fullScreen = option == "--fullscreen";
            continue;
        }
        if (option == "--save-settings") {
            line.saveSettings = true;
            continue;
        }
        if (option == "--scores") {
            if (line.mode != PLAY) {
                return ONE_MODE;
            }
            line.mode = SCORES;
            continue;
        }
        const bool takesValue = option == "--name" || option == "--replay-best" ||
                                option == "--record" || option == "--replay" ||
                                option == "--verify" || option == "--expect" ||
                                option == "--digest-every" || option == "--scale";
        if (!takesValue) {
            return "unknown option \"" + option + "\"";
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            return option + " needs a value";
        }
        // The increment steps over the value, so the loop does not read it as an option.
        const std::string error = takeValue(option, args[++i], line, digestEveryGiven);
        if (!error.empty()) {
            return error;
        }
    }
    // expect is an optional, so a digest of zero still counts as given.
    if ((line.expect || digestEveryGiven) && line.mode != VERIFY) {
        return "--expect and --digest-every belong to --verify";
    }
    if (line.saveSettings && (line.mode == VERIFY || line.mode == SCORES)) {
        return std::string("--save-settings belongs to a game in a window, not to ") +
               (line.mode == VERIFY ? "--verify" : "--scores");
    }
    // Only a game of the player's enters the hall of fame.
    if (!line.pilot.empty() && line.mode != PLAY && line.mode != RECORD) {
        return "--name belongs to playing (with or without --record)";
    }
    return "";
}
