#include "resources/fileopen.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <system_error>

#include "shell/filepath.h"

namespace FileOpen {

int readOnly(const char* fileName) {
    const std::filesystem::path path = FilePath::of(fileName);
    const int fd = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    // Windows refuses to open a folder as "permission denied"; say what it is, as Linux does.
    std::error_code error;
    if (fd < 0 && errno == EACCES && std::filesystem::is_directory(path, error)) {
        errno = EISDIR;
    }
    return fd;
}

void blockOnRead(int) {}

} // namespace FileOpen
