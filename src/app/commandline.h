#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the program was asked to do. No option plays as always.
struct CommandLine {
    enum Mode { PLAY, RECORD, REPLAY, VERIFY, SCORES, REPLAY_BEST, HELP };

    static constexpr const char* USAGE =
        "usage: korvash [--scale N] [--window | --fullscreen]\n"
        "                                      play in a window N times 640x480 (1 to 8;\n"
        "                                      the largest that fits, when not given) or\n"
        "                                      full screen; Alt+Enter switches\n"
        "       korvash --record FILE          play, and save each game's keys in FILE\n"
        "       korvash --replay FILE          watch a recorded game\n"
        "                                      (both take the window options too)\n"
        "       korvash --save-settings ...    also keep the window as it is at the end (full\n"
        "                                      screen or not) and a --scale given, in the\n"
        "                                      player's settings.cfg\n"
        "       korvash --verify FILE [--expect DIGEST] [--digest-every N]\n"
        "                                      replay without a window, as fast as possible,\n"
        "                                      printing the game state's digest every N ticks\n"
        "                                      (1000) and at the end\n"
        "       korvash --scores               print the hall of fame: the ten best games\n"
        "       korvash --replay-best N        watch the game in place N of the hall of fame\n"
        "       --name NAME                    the pilot's name for the hall of fame (at most\n"
        "                                      12 printable characters; the login name)\n";
    static constexpr int DEFAULT_DIGEST_EVERY = 1000;

    Mode mode = PLAY;
    std::string file;
    // --replay-best: the place, from 1.
    int place = 0;
    // --name, or empty for the login name.
    std::string pilot;
    std::optional<uint64_t> expect;
    int digestEvery = DEFAULT_DIGEST_EVERY;
    // The window's scale, 0 for the largest that fits the desktop; whether to start in full
    // screen. A verification opens no window and takes no notice of them.
    int scale = 0;
    bool fullScreen = false;
    // --window or --fullscreen was given: it decides over the settings file's full screen.
    bool windowGiven = false;
    // --save-settings: the window's full screen at the end, and the scale when given, are
    // written to the player's settings file.
    bool saveSettings = false;

    // The arguments after the program's name. Returns an empty string, or what is wrong.
    static std::string parse(const std::vector<std::string>& args, CommandLine& line);
};
