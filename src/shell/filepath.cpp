#include "shell/filepath.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace FilePath {

std::vector<std::string> arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::FILE* open(const std::string& utf8, const char* mode) {
    return std::fopen(utf8.c_str(), mode);
}

int writeAccess(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

// The launcher (or ./play) starts the program in its data folder, which is left as it is. A
// folder without even the folder that holds `marker` is not a data folder at all: that is
// said once, instead of a report for every file the game then misses. A data folder that
// lacks a file of its own still gets the game's report about that file.
std::string enterDataFolder(std::string&, const std::string& marker) {
    const std::filesystem::path folder = std::filesystem::path(marker).parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) {
        return "";
    }
    const std::filesystem::path here = std::filesystem::current_path(error);
    return "its data folder is missing: " + (here / folder).string() +
           " was not found. Start Korvash with the korvash command, or from the folder that "
           "holds its data (./play in a build).";
}

} // namespace FilePath
