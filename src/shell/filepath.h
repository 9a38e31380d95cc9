#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// File names as the game holds them, UTF-8 text, and as each system's file calls take them:
// Linux takes the bytes as they are, Windows wants UTF-16 (its narrow calls would read the
// text in the local code page and lose what it cannot show).
namespace FilePath {

// The program's arguments, after the program's name, as UTF-8.
std::vector<std::string> arguments(int argc, char** argv);

// A UTF-8 name as a path for std::filesystem and the file streams.
inline std::filesystem::path of(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// fopen() of a UTF-8 name.
std::FILE* open(const std::string& utf8, const char* mode);

// 0 when the file or folder may be written, else the errno that says why not.
int writeAccess(const std::filesystem::path& path);

// Enters the folder the game reads its data from where the system has one apart from the
// folder the program starts in: on Windows the program's own folder, which holds the data
// beside korvash.exe. `file`, a name from the command line (or empty), is made to name the
// same file from there. Returns why the game cannot start: `marker`, a file of the data, is
// not in that folder (on Linux, which starts in the data folder: not even the folder that
// holds `marker` is there); else nothing.
std::string enterDataFolder(std::string& file, const std::string& marker);

} // namespace FilePath
