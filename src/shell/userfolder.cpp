#include "shell/userfolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace UserFolder {

namespace {

// $variable/korvash when the variable holds an absolute path (a relative one is to be
// ignored), else $HOME/fallback/korvash.
std::string folder(const char* variable, const char* fallback, std::string& why) {
    why.clear();
    const char* base = std::getenv(variable);
    if (base && base[0] == '/') {
        return std::string(base) + "/korvash";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/" + fallback + "/korvash";
    }
    why = std::string("neither ") + variable + " nor HOME names a folder";
    return "";
}

} // namespace

std::string data(std::string& why) {
    return folder("XDG_DATA_HOME", ".local/share", why);
}

std::string config(std::string& why) {
    return folder("XDG_CONFIG_HOME", ".config", why);
}

std::string create(const std::string& path) {
    if (path.empty()) {
        return std::strerror(ENOENT);
    }
    // Each missing folder on the way, from the top down.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return part + ": " + std::strerror(errno);
        }
        if (end == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return path + ": " + std::strerror(ENOTDIR);
    }
    return "";
}

} // namespace UserFolder
