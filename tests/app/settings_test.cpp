// The player's settings file: what each line gives, what a bad line leaves, and the file
// written back with the window's choices.
#include "app/settings.h"

#include <allegro.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/environment.h"
#include "support/tempdir.h"

namespace {

using Settings::Values;

Values read(const std::string& text, std::vector<std::string>& problems,
            const Values& base = Values{}) {
    return Settings::read(text, "settings.cfg", base, problems);
}

// Puts one problem on each line, so that a failed check shows all of them.
std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) {
        all += p + "\n";
    }
    return all;
}

TEST(SettingsTest, GoodLinesSetTheirSetting) {
    struct Case {
        const char* text;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*expect)(const Values&);
    };
    // The six-line case fixes the order of the bindings: up, left, down, right, fire, pause are
    // keys[0] to keys[5]. Names and values match in either case, and spaces or a CR around them do
    // not count.
    const Case cases[] = {
        {"", [](const Values& v) { EXPECT_EQ(v.keys, Input::defaultBindings()); }},
        {"fire = SPACE", [](const Values& v) { EXPECT_EQ(v.keys[4], KEY_SPACE); }},
        {"  FIRE=space  \r\n", [](const Values& v) { EXPECT_EQ(v.keys[4], KEY_SPACE); }},
        {"up = I\nleft = J\ndown = K\nright = L\nfire = SPACE\npause = F1",
         [](const Values& v) {
             EXPECT_EQ(v.keys, (Input::Bindings{KEY_I, KEY_J, KEY_K, KEY_L, KEY_SPACE, KEY_F1}));
         }},
        // Two actions swapping keys take neither from the other.
        {"up = K\nfire = W",
         [](const Values& v) {
             // K is fire's default and W is up's. Taken line by line, up = K would clash with a
             // fire that had not moved yet, so clashes have to be judged on the bindings the whole
             // file asks for.
             EXPECT_EQ(v.keys[0], KEY_K);
             EXPECT_EQ(v.keys[4], KEY_W);
         }},
        {"left = LEFT\nright = RIGHT",
         [](const Values& v) {
             // LEFT and RIGHT can be bound, while the bad lines below show that UP and DOWN
             // cannot.
             EXPECT_EQ(v.keys[1], KEY_LEFT);
             EXPECT_EQ(v.keys[3], KEY_RIGHT);
         }},
        {"pause = p", [](const Values& v) { EXPECT_EQ(v.keys[5], KEY_P); }},
        {"fire = 0_pad", [](const Values& v) { EXPECT_EQ(v.keys[4], KEY_0_PAD); }},
        {"# a comment\n; another\n\n   \n",
         [](const Values& v) { EXPECT_EQ(v.keys, Input::defaultBindings()); }},
        {"music_volume = 0\neffects_volume = 255",
         [](const Values& v) {
             // 0 and 255 are the two ends of the allowed range; 256 and -1 are refused below.
             EXPECT_EQ(v.musicVolume, 0);
             EXPECT_EQ(v.effectsVolume, 255);
         }},
        {"effects_volume = 7", [](const Values& v) { EXPECT_EQ(v.effectsVolume, 7); }},
        {"scale = 3", [](const Values& v) { EXPECT_EQ(v.scale, 3); }},
        {"scale = 8", [](const Values& v) { EXPECT_EQ(v.scale, 8); }},
        {"scale = AUTO", [](const Values& v) { EXPECT_EQ(v.scale, 0); }},
        {"fullscreen = on", [](const Values& v) { EXPECT_TRUE(v.fullScreen); }},
        {"fullscreen = yes", [](const Values& v) { EXPECT_TRUE(v.fullScreen); }},
        {"fullscreen = Off", [](const Values& v) { EXPECT_FALSE(v.fullScreen); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        // A base the lines change: scale 2, and full screen for the line that switches it off.
        Values base;
        // Auto is stored as 0, which is also the default. Starting from 2 means "scale = AUTO"
        // passes only if the line was really applied.
        base.scale = 2;
        // The "on" and "yes" lines start from false for the same reason: a line that did nothing
        // would fail.
        base.fullScreen = std::string(c.text) == "fullscreen = Off";
        const Values v = read(c.text, problems, base);
        // The expectations sit in lambdas shared by no name, so the trace is what tells which text
        // failed.
        SCOPED_TRACE(c.text);
        c.expect(v);
        EXPECT_TRUE(problems.empty()) << joined(problems);
    }
}

// Each bad line is named once, with its line, and leaves its setting as the base had it.
TEST(SettingsTest, EachBadLineIsNamedOnceAndLeavesItsSetting) {
    struct Case {
        const char* text;
        const char* named; // in the one problem
        void (*expect)(const Values&);
    };
    // Fits every line that should leave all six keys alone, including lines about no key at all.
    const auto defaultKeys = [](const Values& v) { EXPECT_EQ(v.keys, Input::defaultBindings()); };
    const auto defaultVolumes = [](const Values& v) {
        EXPECT_EQ(v.musicVolume, 255);
        EXPECT_EQ(v.effectsVolume, 255);
    };
    const Case cases[] = {
        {"fire = Q2", "line 1: fire = Q2: no key has that name; fire stays K", defaultKeys},
        {"fire =", "no key has that name", defaultKeys},
        {"\nfire = ESC", "line 2: fire = ESC: the game keeps ESC for itself; fire stays K",
         defaultKeys},
        {"up = ENTER", "keeps ENTER", defaultKeys},
        {"up = UP", "keeps UP", defaultKeys},
        {"down = DOWN", "keeps DOWN", defaultKeys},
        {"fire = P", "keeps P", defaultKeys},
        {"pause = PAUSE", "keeps PAUSE", defaultKeys},
        // A key taken twice: the action the file names later gives way, and an action the
        // file does not name keeps its key.
        {"fire = W", "fire = W: W is up's key; fire stays K", defaultKeys},
        {"up = K", "up = K: K is fire's key; up stays W", defaultKeys},
        {"up = Q\nleft = Q", "line 2: left = Q: Q is up's key; left stays A",
         [](const Values& v) {
             // The first line to ask for Q gets it; the later one falls back to A, its key in the
             // base, and not to no key.
             EXPECT_EQ(v.keys[0], KEY_Q);
             EXPECT_EQ(v.keys[1], KEY_A);
         }},
        {"music_volume = 256",
         "music_volume = 256: needs a whole number from 0 to 255; "
         "music_volume stays 255",
         defaultVolumes},
        {"music_volume = -1", "needs a whole number from 0 to 255", defaultVolumes},
        {"effects_volume = 12x", "needs a whole number from 0 to 255", defaultVolumes},
        {"effects_volume = 1000", "needs a whole number from 0 to 255", defaultVolumes},
        {"scale = 9", "needs auto or a whole number from 1 to 8; scale stays auto",
         [](const Values& v) { EXPECT_EQ(v.scale, 0); }},
        {"scale = 0", "needs auto or a whole number",
         [](const Values& v) { EXPECT_EQ(v.scale, 0); }},
        {"fullscreen = maybe", "needs on or off; fullscreen stays off",
         [](const Values& v) { EXPECT_FALSE(v.fullScreen); }},
        {"jump = X", "line 1: no setting is called \"jump\"", defaultKeys},
        {"[keys]", "line 1: not a setting (name = value): [keys]", defaultKeys},
        {"fire = SPACE\nfire = J", "line 2: fire given again; settings.cfg line 1 is kept",
         [](const Values& v) { EXPECT_EQ(v.keys[4], KEY_SPACE); }},
        // A damaged file: nothing of it is taken, whatever good lines it seems to hold.
        {"fire = SPACE\n\x01\x02", "not a text file (byte 13 is 0x01); nothing in it is taken",
         defaultKeys},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const Values v = read(c.text, problems);
        SCOPED_TRACE(c.text);
        c.expect(v);
        // ASSERT rather than EXPECT, because problems[0] is read next and must exist.
        ASSERT_EQ(problems.size(), 1u) << joined(problems);
        EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
    }
}

TEST(SettingsTest, ABinaryOrHugeFileIsOneProblemAndGivesTheBase) {
    // Opens with a good line, which would set up to Z if anything in the file were taken.
    std::string binary = "up = Z\n";
    for (int i = 0; i < 4096; ++i) {
        // 37 is odd, so the low byte passes through all 256 values, 16 times over in 4096 steps.
        // Control bytes, zero among them, are sure to occur.
        binary += static_cast<char>(i * 37);
    }
    // One byte over the limit. As a single long comment it would otherwise raise no problem, so
    // only its size can get it refused.
    const std::string huge(Settings::MAX_BYTES + 1, '#');
    for (const std::string& text : {binary, huge}) {
        std::vector<std::string> problems;
        Values base;
        base.keys[0] = KEY_I;
        const Values v = read(text, problems, base);
        EXPECT_EQ(v.keys[0], KEY_I);
        EXPECT_EQ(problems.size(), 1u) << joined(problems);
    }
}

// What the player's file cannot give stays as allegro.cfg had it, not the game's own.
TEST(SettingsTest, ABadLineKeepsTheShippedDefault) {
    Values shipped;
    shipped.keys[4] = KEY_J;
    shipped.musicVolume = 100;
    std::vector<std::string> problems;
    // Three lines, three reasons: an unknown key, a volume out of range, and a key already taken.
    // J is free in the game's own defaults but belongs to fire in the shipped ones, and fire keeps
    // it because its own line failed. So up stays W.
    const Values v = read("fire = NOKEY\nmusic_volume = 999\nup = J", problems, shipped);
    EXPECT_EQ(v.keys[4], KEY_J);
    EXPECT_EQ(v.keys[0], KEY_W);
    EXPECT_EQ(v.musicVolume, 100);
    EXPECT_EQ(problems.size(), 3u) << joined(problems);
    EXPECT_NE(joined(problems).find("fire stays J"), std::string::npos) << joined(problems);
}

TEST(SettingsTest, WrittenSettingsReadBackWithoutProblems) {
    // The values differ from the defaults, such as volume 0 against 255 and scale 2 against auto,
    // so a setting that write() left out would come back wrong. K also moves from fire to down,
    // which must read back without a clash.
    Values v;
    v.keys = {KEY_I, KEY_J, KEY_K, KEY_L, KEY_SPACE, KEY_F1};
    v.musicVolume = 0;
    v.effectsVolume = 31;
    v.scale = 2;
    v.fullScreen = true;
    std::vector<std::string> problems;
    const Values back = read(Settings::write(v), problems);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_EQ(back.keys, v.keys);
    EXPECT_EQ(back.musicVolume, 0);
    EXPECT_EQ(back.effectsVolume, 31);
    EXPECT_EQ(back.scale, 2);
    EXPECT_TRUE(back.fullScreen);
}

// --save-settings changes the window's lines and keeps every other line as the player
// wrote it.
TEST(SettingsTest, SavingTheWindowKeepsThePlayersOtherLines) {
    struct Case {
        const char* before;
        // With nullopt no scale line is added, as the first case shows.
        std::optional<int> scale;
        bool fullScreen;
        const char* after;
    };
    // A line already in the file is rewritten where it stands, whatever its case or spacing:
    // "FullScreen = on  " becomes "fullscreen = off". A missing one is added at the end,
    // fullscreen before scale. A commented-out setting does not count as one, junk is kept, and a
    // last line without a newline gets one.
    const Case cases[] = {
        {"", std::nullopt, true, "fullscreen = on\n"},
        {"", 3, false, "fullscreen = off\nscale = 3\n"},
        {"# mine\nfire = SPACE\n", std::nullopt, false, "# mine\nfire = SPACE\nfullscreen = off\n"},
        {"fire = SPACE\nFullScreen = on  \nscale=2", 1, false,
         "fire = SPACE\nfullscreen = off\nscale = 1\n"},
        {"# fullscreen = on\nfullscreen = on\n", std::nullopt, false,
         "# fullscreen = on\nfullscreen = off\n"},
        {"junk line\n", std::nullopt, true, "junk line\nfullscreen = on\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Settings::withWindow(c.before, Values{}, c.scale, c.fullScreen), c.after)
            << c.before;
    }
    // A damaged file is replaced by the settings in use, whole.
    Values inUse;
    // SPACE is in none of the damaged text, so it can only come back if the whole of inUse was
    // written.
    inUse.keys[4] = KEY_SPACE;
    // The length is given because a string built from the bare literal would stop at its first
    // zero byte and be empty.
    const std::string saved = Settings::withWindow(std::string("\0\0\0", 3), inUse, 2, true);
    std::vector<std::string> problems;
    const Values back = read(saved, problems);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_EQ(back.keys[4], KEY_SPACE);
    EXPECT_EQ(back.scale, 2);
    EXPECT_TRUE(back.fullScreen);
}

#ifndef _WIN32
// Reads in binary so the comparison sees the exact bytes. A file that cannot be opened gives an
// empty text, just as an empty file does.
std::string fileText(const std::filesystem::path& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.string().c_str(), "rb")) {
        char block[4096];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, f)) > 0) {
            text.append(block, got);
        }
        std::fclose(f);
    }
    return text;
}

// The file is made in the configuration folder, with its folder, and read back by load();
// the folder then holds the file alone (the writer's temporary file is gone).
TEST(SettingsTest, SaveWritesThePlayersFileWholeAndLoadReadsIt) {
    TempDir dir;
    // XDG_CONFIG_HOME is the base folder for a user's configuration. "config" does not exist yet,
    // so save() has to make both it and the game's folder below it.
    Environment config("XDG_CONFIG_HOME", (dir.path / "config").string());
    std::string path;
    // An empty result means the file was saved; otherwise it holds the reason. The last argument
    // receives the path of the file.
    EXPECT_EQ(Settings::save(Values{}, 4, true, path), "");
    const std::filesystem::path folder = dir.path / "config" / "korvash";
    EXPECT_EQ(path, (folder / "settings.cfg").string());
    // With no earlier file, only the window's two lines are written. The other settings are not,
    // so they go on following the defaults.
    EXPECT_EQ(fileText(path), "fullscreen = on\nscale = 4\n");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "settings.cfg");
    }
    EXPECT_EQ(files, 1);
    // The second save meets an existing file, so it has to replace the fullscreen line and keep
    // the player's fire line.
    dir.write("config/korvash/settings.cfg", "fire = SPACE\nfullscreen = on\n");
    EXPECT_EQ(Settings::save(Values{}, std::nullopt, false, path), "");
    EXPECT_EQ(fileText(path), "fire = SPACE\nfullscreen = off\n");
    std::string loaded;
    const Values v = Settings::load(loaded);
    // load() reports the file it read, which must be the one save() wrote.
    EXPECT_EQ(loaded, path);
    EXPECT_EQ(v.keys[4], KEY_SPACE);
    EXPECT_FALSE(v.fullScreen);
}

// A folder that cannot be made or written: loading gives the defaults, saving says why.
TEST(SettingsTest, AFolderThatCannotBeWrittenSavesNothingAndSaysWhy) {
    TempDir dir;
    // A file where the folder should be: no one, root included, makes a folder in it.
    dir.write("blocked", "a file");
    {
        Environment config("XDG_CONFIG_HOME", (dir.path / "blocked").string());
        std::string path;
        // The configuration folder would have to be made inside a regular file, which the system
        // refuses.
        const std::string why = Settings::save(Values{}, 2, false, path);
        EXPECT_FALSE(why.empty());
        std::string loaded;
        const Values v = Settings::load(loaded);
        EXPECT_EQ(v.keys, Input::defaultBindings());
    }
    // Permission bits do not bind root, so the save below would succeed. The skip leaves the test
    // here, after the blocked folder has been checked.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder: the read-only folder is not tried";
    }
    std::filesystem::create_directories(dir.path / "ro" / "korvash");
    dir.write("ro/korvash/settings.cfg", "fire = SPACE\n");
    // 0500 lets the owner list and enter the folder but create nothing in it. The mode of
    // settings.cfg is untouched, so a save that wrote straight into that file could still succeed;
    // what fails is making a new file beside it.
    chmod((dir.path / "ro" / "korvash").string().c_str(), 0500);
    Environment config("XDG_CONFIG_HOME", (dir.path / "ro").string());
    std::string path;
    const std::string why = Settings::save(Values{}, 2, false, path);
    // Write permission is given back before the checks, so that the folder's contents can be
    // deleted again.
    chmod((dir.path / "ro" / "korvash").string().c_str(), 0700);
    // The first letter is left out so that both "Permission" and "permission" match.
    EXPECT_NE(why.find("ermission"), std::string::npos) << why;
    // The failed save must leave the player's old file exactly as it was.
    EXPECT_EQ(fileText(dir.path / "ro" / "korvash" / "settings.cfg"), "fire = SPACE\n");
}

// A settings.cfg that cannot be read (here a folder) is named, and the defaults are used;
// saving leaves it as it is.
TEST(SettingsTest, AFileThatCannotBeReadIsNamedAndLeftAlone) {
    TempDir dir;
    // A folder under the file's own name cannot be read as text even by root, so unlike the test
    // above this one needs no skip.
    std::filesystem::create_directories(dir.path / "korvash" / "settings.cfg");
    Environment config("XDG_CONFIG_HOME", dir.path.string());
    std::string loaded;
    const Values v = Settings::load(loaded);
    EXPECT_EQ(v.keys, Input::defaultBindings());
    std::string path;
    // Saving must fail here too: the old lines are unknown, and replacing them would lose what the
    // player had.
    EXPECT_NE(Settings::save(Values{}, std::nullopt, true, path), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "korvash" / "settings.cfg"));
}
#endif

} // namespace
