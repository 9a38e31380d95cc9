/*
 * Reads, merges and saves the player's settings. load() lays three layers over each other: the
 * built-in Values, the library's configuration, then the user's file. parse() turns the file's
 * text into Lines and take() applies them to a base, so a bad value leaves the layer below in
 * force and adds a problem instead of stopping. save() goes the other way, but through
 * withWindow() it changes only the window's lines and keeps the rest of a readable file. What
 * write() prints must stay readable by parse().
 */
#include "app/settings.h"

#include <allegro.h>
#include <cstdio>
#include <filesystem>

#include "shell/atomicfile.h"
#include "shell/filepath.h"
#include "shell/framescaler.h"
#include "shell/keynames.h"
#include "shell/userfolder.h"

namespace Settings {

namespace {

constexpr const char* MUSIC = "music_volume";
constexpr const char* EFFECTS = "effects_volume";
constexpr const char* SCALE = "scale";
constexpr const char* FULL_SCREEN = "fullscreen";

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The result is a view into `text` and lasts no longer than it. Stripping CR here is what lets
// files with CR LF ends work.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Why a file's text is no text: a NUL or another control character than tab, CR and LF.
std::string notText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up pass, so UTF-8 comments are allowed. Without the cast to unsigned
        // they could count as negative, and so as below 0x20.
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7f) {
            char what[64];
            std::snprintf(what, sizeof what, "byte %zu is 0x%02x", i, byte);
            return what;
        }
    }
    return "";
}

bool knownName(const std::string& name) {
    for (const char* action : Input::ACTION_NAMES) {
        if (name == action) {
            return true;
        }
    }
    return name == MUSIC || name == EFFECTS || name == SCALE || name == FULL_SCREEN;
}

// A whole number from `low` to `high`, written in decimal digits only.
std::optional<int> number(const std::string& text, int low, int high) {
    // Three digits at most keep std::stoi() from overflowing, and the digit test keeps it from
    // throwing. Leading zeros are allowed: "007" is 7.
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int value = std::stoi(text);
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// An empty result means neither word. Callers test the optional for a value, not the bool in it,
// or "off" would look like an error.
std::optional<bool> onOff(const std::string& text) {
    const std::string word = lower(text);
    if (word == "on" || word == "yes" || word == "true" || word == "1") {
        return true;
    }
    if (word == "off" || word == "no" || word == "false" || word == "0") {
        return false;
    }
    return std::nullopt;
}

std::string scaleText(int scale) {
    return scale == 0 ? "auto" : std::to_string(scale);
}

std::string keyText(int scancode) {
    return KeyNames::name(scancode);
}

std::string problem(const Line& line, const std::string& why, const std::string& kept) {
    return line.where + ": " + line.name + " = " + line.value + ": " + why + "; " + line.name +
           " stays " + kept;
}

// The actions' keys: first each line's key alone; then, while two actions share a key, the
// one its file gives later goes back to its earlier key (an action the file does not name
// keeps its key, and the one that took it gives way).
void takeKeys(const std::vector<Line>& lines, Values& values, const Values& base,
              std::vector<std::string>& problems) {
    // -1 marks an action that no accepted line names, so a refused line leaves its action as if
    // the file had not named it.
    std::vector<int> given(Input::ACTIONS, -1); // the index of the action's line
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        for (int a = 0; a < Input::ACTIONS; ++a) {
            if (line.name != Input::ACTION_NAMES[a]) {
                continue;
            }
            const std::string kept = keyText(base.keys[a]);
            const int scancode = KeyNames::scancode(line.value);
            if (scancode == 0) {
                problems.push_back(problem(line, "no key has that name", kept));
            } else if (Input::keptForTheGame(scancode, static_cast<Input::Action>(a))) {
                problems.push_back(problem(
                    line, "the game keeps " + KeyNames::name(scancode) + " for itself", kept));
            } else {
                // Stored without looking at the other actions, so that a swap works: with W for up
                // and A for left, "up = A" and "left = W" clash only until both lines are in.
                values.keys[a] = scancode;
                given[a] = static_cast<int>(i);
            }
        }
    }
    for (;;) {
        int yields = -1;
        int holder = -1;
        for (int a = 0; a < Input::ACTIONS && yields < 0; ++a) {
            for (int b = 0; b < Input::ACTIONS && yields < 0; ++b) {
                // Strictly greater: two actions at -1 that share a key in `base` both keep it, as
                // neither has a line to give up. It also makes given[yields] at least 0, a valid
                // index below.
                if (a != b && values.keys[a] == values.keys[b] && given[b] > given[a]) {
                    yields = b;
                    holder = a;
                }
            }
        }
        if (yields < 0) {
            return;
        }
        const Line& line = lines[static_cast<std::size_t>(given[yields])];
        problems.push_back(problem(
            line, keyText(values.keys[yields]) + " is " + Input::ACTION_NAMES[holder] + "'s key",
            keyText(base.keys[yields])));
        values.keys[yields] = base.keys[yields];
        given[yields] = -1;
    }
}

} // namespace

std::vector<Line> parse(std::string_view text, const std::string& source,
                        std::vector<std::string>& problems) {
    std::vector<Line> lines;
    if (text.size() > MAX_BYTES) {
        problems.push_back(source + ": larger than " + std::to_string(MAX_BYTES / 1024) +
                           " KiB, not a settings file; nothing in it is taken");
        return lines;
    }
    if (const std::string why = notText(text); !why.empty()) {
        problems.push_back(source + ": not a text file (" + why + "); nothing in it is taken");
        return lines;
    }
    int number = 0;
    std::size_t start = 0;
    // Without a final line end, `end` becomes the size and `start` one past it, which ends the
    // loop; a final line end gives no extra empty line. Blank and comment lines are counted too,
    // so the numbers match an editor's.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view raw = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (raw.empty() || raw[0] == '#' || raw[0] == ';') {
            continue;
        }
        const std::string where = source + " line " + std::to_string(number);
        // The first '=' splits, so a value may hold others. A '#' counts only at the start of a
        // line: "scale = 2 # big" has the value "2 # big", which take() refuses.
        const auto equals = raw.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back(where + ": not a setting (name = value): " + std::string(raw));
            continue;
        }
        Line line{lower(trimmed(raw.substr(0, equals))),
                  std::string(trimmed(raw.substr(equals + 1))), where};
        if (!knownName(line.name)) {
            problems.push_back(where + ": no setting is called \"" + line.name + "\"");
            continue;
        }
        bool repeated = false;
        // The first line of a name wins; withWindow() relies on this when it replaces only the
        // first.
        for (const Line& earlier : lines) {
            if (earlier.name == line.name) {
                problems.push_back(where + ": " + line.name + " given again; " + earlier.where +
                                   " is kept");
                repeated = true;
                break;
            }
        }
        if (!repeated) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

Values take(const std::vector<Line>& lines, const Values& base,
            std::vector<std::string>& problems) {
    Values values = base;
    // Keys are settled as a group because they can clash; the loop below passes over their lines.
    takeKeys(lines, values, base, problems);
    for (const Line& line : lines) {
        if (line.name == MUSIC || line.name == EFFECTS) {
            int& volume = line.name == MUSIC ? values.musicVolume : values.effectsVolume;
            if (const auto value = number(line.value, 0, 255)) {
                volume = *value;
            } else {
                problems.push_back(
                    problem(line, "needs a whole number from 0 to 255", std::to_string(volume)));
            }
        } else if (line.name == SCALE) {
            // "auto" is stored as 0, while a written "0" is refused. The range is spelled out in
            // the message here and in write(), so a change of MAX_SCALE must reach both.
            const auto value = lower(line.value) == "auto"
                                   ? std::optional<int>(0)
                                   : number(line.value, 1, FrameScaler::MAX_SCALE);
            if (value) {
                values.scale = *value;
            } else {
                problems.push_back(problem(line, "needs auto or a whole number from 1 to 8",
                                           scaleText(values.scale)));
            }
        } else if (line.name == FULL_SCREEN) {
            if (const auto value = onOff(line.value)) {
                values.fullScreen = *value;
            } else {
                problems.push_back(
                    problem(line, "needs on or off", values.fullScreen ? "on" : "off"));
            }
        }
    }
    return values;
}

Values read(std::string_view text, const std::string& source, const Values& base,
            std::vector<std::string>& problems) {
    return take(parse(text, source, problems), base, problems);
}

std::string write(const Values& values) {
    std::string text =
        "# Korvash settings (see the manual page, korvash(6)). Keys are named by their place\n"
        "# on a US keyboard, whatever your keyboard prints there.\n";
    for (int a = 0; a < Input::ACTIONS; ++a) {
        text += std::string(Input::ACTION_NAMES[a]) + " = " + keyText(values.keys[a]) + "\n";
    }
    text += "# 0 (silent) to 255 (full)\n";
    text += std::string(MUSIC) + " = " + std::to_string(values.musicVolume) + "\n";
    text += std::string(EFFECTS) + " = " + std::to_string(values.effectsVolume) + "\n";
    text += "# auto (the largest that fits) or 1 to 8\n";
    text += std::string(SCALE) + " = " + scaleText(values.scale) + "\n";
    text += std::string(FULL_SCREEN) + " = " + (values.fullScreen ? "on" : "off") + "\n";
    return text;
}

std::string withWindow(std::string_view text, const Values& values, std::optional<int> scale,
                       bool fullScreen) {
    std::vector<std::string> problems;
    // A text that parse() would refuse whole has no lines to keep, so a complete new file takes
    // its place. Without `scale` the one in `values` is written.
    if (text.size() > MAX_BYTES || !notText(text).empty()) {
        Values saved = values;
        saved.fullScreen = fullScreen;
        if (scale) {
            saved.scale = *scale;
        }
        return write(saved);
    }
    struct Wanted {
        const char* name;
        std::string value;
        bool done;
    };
    std::vector<Wanted> wanted = {{FULL_SCREEN, fullScreen ? "on" : "off", false}};
    if (scale) {
        wanted.push_back({SCALE, scaleText(*scale), false});
    }
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine) {
            end = text.size();
        }
        std::string line(text.substr(start, end - start));
        start = end + 1;
        const auto equals = line.find('=');
        // `head` views `line` and is stale once the loop below assigns to it; `name` is a copy, so
        // the comparisons stay good.
        const std::string_view head = trimmed(line);
        if (equals != std::string::npos && !head.empty() && head[0] != '#' && head[0] != ';') {
            const std::string name = lower(trimmed(std::string_view(line).substr(0, equals)));
            for (Wanted& w : wanted) {
                // Only the first match is replaced, the one parse() keeps. With "FullScreen = no",
                // then "fullscreen = yes", and "on" wanted, the first becomes "fullscreen = on"
                // and the second stays, still ignored.
                if (!w.done && name == w.name) {
                    line = std::string(w.name) + " = " + w.value;
                    w.done = true;
                }
            }
        }
        out += line;
        if (!lastLine) {
            out += '\n';
        }
    }
    // A last line without an end gets one, or an added setting would run on in it. An empty text
    // stays empty here and ends up with the wanted lines alone.
    if (!out.empty() && out.back() != '\n') {
        out += '\n';
    }
    for (const Wanted& w : wanted) {
        if (!w.done) {
            out += std::string(w.name) + " = " + w.value + "\n";
        }
    }
    return out;
}

namespace {

// Names the problems of one file on stderr, MAX_NAMED at most.
void report(const std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < problems.size() && i < MAX_NAMED; ++i) {
        std::fprintf(stderr, "Korvash: %s\n", problems[i].c_str());
    }
    if (problems.size() > MAX_NAMED) {
        std::fprintf(stderr, "Korvash: and %zu more problems of the settings\n",
                     problems.size() - MAX_NAMED);
    }
}

std::string settingsPath(std::string& why) {
    const std::string folder = UserFolder::config(why);
    if (folder.empty()) {
        return "";
    }
    const std::u8string name = (FilePath::of(folder) / FILE_NAME).u8string();
    return std::string(name.begin(), name.end());
}

// The file's bytes, MAX_BYTES and one more at most; nullopt when it cannot be opened, with
// `why` set unless it simply is not there.
std::optional<std::string> readFile(const std::string& path, std::string& why) {
    std::FILE* file = FilePath::open(path, "rb");
    if (!file) {
        std::error_code error;
        if (std::filesystem::exists(FilePath::of(path), error)) {
            why = "cannot be read";
        }
        return std::nullopt;
    }
    std::string bytes;
    char block[4096];
    std::size_t got = 0;
    // Reading stops once more than MAX_BYTES are held: enough for parse() to refuse the text by
    // its size, without taking in a huge file.
    while (bytes.size() <= MAX_BYTES && (got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, got);
    }
    // Asked before fclose(), after which `file` is invalid. A partly read file is dropped, as
    // save() would otherwise write back only that part.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        why = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace

Values load(std::string& path) {
    std::vector<std::string> problems;
    std::vector<Line> shipped;
    static const std::string shippedWhere = "allegro.cfg [korvash]";
    // The order of this list settles key clashes among the shipped values: the earlier name keeps
    // the key. These lines skip parse(), and take() passes over a name it does not know without a
    // problem.
    for (const char* name :
         {"up", "left", "down", "right", "fire", "pause", MUSIC, EFFECTS, SCALE, FULL_SCREEN}) {
        if (const char* value = get_config_string(LIBRARY_SECTION, name, nullptr)) {
            Line line;
            line.name = name;
            line.value = trimmed(value);
            line.where = shippedWhere;
            shipped.push_back(std::move(line));
        }
    }
    const Values defaults = take(shipped, Values{}, problems);
    std::string why;
    path = settingsPath(why);
    if (path.empty()) {
        report(problems);
        return defaults;
    }
    const std::optional<std::string> text = readFile(path, why);
    if (!why.empty()) {
        problems.push_back(path + " " + why + "; the defaults are used");
    }
    const Values values = text ? read(*text, path, defaults, problems) : defaults;
    // Problems of both layers are reported together and share the MAX_NAMED limit.
    report(problems);
    return values;
}

std::string save(const Values& values, std::optional<int> scale, bool fullScreen,
                 std::string& path) {
    std::string why;
    path = settingsPath(why);
    if (path.empty()) {
        return why;
    }
    const std::string folder = UserFolder::config(why);
    if (const std::string error = UserFolder::create(folder); !error.empty()) {
        return error;
    }
    std::string readWhy;
    const std::string earlier = readFile(path, readWhy).value_or("");
    // A file that is there but cannot be read must not be replaced, or its settings would be lost.
    // An absent one counts as empty and is created.
    if (!readWhy.empty()) {
        return path + " " + readWhy + ", and is left as it is";
    }
    const AtomicFile::Result result =
        AtomicFile::write(path, withWindow(earlier, values, scale, fullScreen));
    if (!result.ok()) {
        return path + ": " + result.error;
    }
    return "";
}

} // namespace Settings
