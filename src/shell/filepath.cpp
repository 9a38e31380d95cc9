#include "shell/filepath.h"

#include <cerrno>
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

// The launcher (or ./play) starts the program in its data folder.
std::string enterDataFolder(std::string&, const std::string&) {
    return "";
}

} // namespace FilePath
