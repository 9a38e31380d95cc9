#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/input.h"

// The settings a player sets once: the keys, the two volumes, the window's scale and full
// screen. The shipped allegro.cfg gives the game's defaults in its [korvash] section; the
// player's own settings.cfg, in the configuration folder (UserFolder::config), is read over
// them. Both hold lines `name = value`; blank lines and lines starting with # or ; are
// comments. What a line gets wrong is named once and leaves that setting as it was; nothing
// in a file stops the game from starting.
namespace Settings {

inline constexpr const char* FILE_NAME = "settings.cfg";
inline constexpr const char* LIBRARY_SECTION = "korvash"; // in allegro.cfg
// A settings file is a few lines; anything this large is not one and is not read.
inline constexpr std::size_t MAX_BYTES = 64 * 1024;
// The problems of one file named on stderr, at most; the rest are counted.
inline constexpr std::size_t MAX_NAMED = 12;

struct Values {
    Input::Bindings keys = Input::defaultBindings();
    int musicVolume = 255;   // 0 to 255: the MIDI volume of set_volume
    int effectsVolume = 255; // 0 to 255: the digital volume
    int scale = 0;           // the window's scale, 1 to 8; 0 is "auto", the largest that fits
    bool fullScreen = false;
};

// One `name = value` line of a file, and where it stands, for problems ("settings.cfg line
// 3").
struct Line {
    std::string name;
    std::string value;
    std::string where;
};

// The setting lines of a file's text, named "`source` line N"; what is not a comment, blank
// or a setting is a problem, and so is text that is not text at all (a damaged file: nothing
// of it is taken). A setting given twice keeps its first line.
std::vector<Line> parse(std::string_view text, const std::string& source,
                        std::vector<std::string>& problems);

// `base` with every setting the lines give well. Each key an action is given must be known,
// not one of the game's own (Input::keptForTheGame) and not another action's: a line that
// breaks this leaves its action's key as it was in `base`.
Values take(const std::vector<Line>& lines, const Values& base, std::vector<std::string>& problems);

// The settings of a file's text over `base`, its lines named "`source` line N".
Values read(std::string_view text, const std::string& source, const Values& base,
            std::vector<std::string>& problems);

// The text of a settings file holding `values`, every setting with a comment.
std::string write(const Values& values);

// `text`, the player's file as it is, with the full screen setting and (when given) the
// scale set: their lines changed in place, or added at the end; every other line is kept
// as it stands. Text that parse() takes for no text at all is replaced by write(values).
std::string withWindow(std::string_view text, const Values& values, std::optional<int> scale,
                       bool fullScreen);

// The settings of this run: allegro.cfg's [korvash] section (read through the library's
// configuration), then the player's file. Each problem is one line on stderr, "Korvash: "
// first. `path` is set to the player's file, or left empty when there is no folder for it.
Values load(std::string& path);

// Writes the player's file through AtomicFile with the window as it stands and the scale
// of the command line (if given); `path` is set to the file's name where there is one.
// Empty, or why nothing was saved.
std::string save(const Values& values, std::optional<int> scale, bool fullScreen,
                 std::string& path);

} // namespace Settings
