#include "world/linereader.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

PACKFILE* openTextFile(const char* path, std::string& reason) {
    reason.clear();
    if (!path) {
        reason = "No file name";
        return nullptr;
    }
    // Opening a folder succeeds on this system and only reading it fails, so a path that
    // exists but is no plain file is refused before the open.
    struct stat info {};
    if (stat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
        return nullptr;
    }
    errno = 0;
    PACKFILE* file = pack_fopen(path, "r");
    const int openError = errno;
    if (!file) {
        reason = openError != 0 ? std::strerror(openError) : "The library could not open it";
    }
    return file;
}

void readTextLine(PACKFILE* file, char* line, int size) {
    // pack_fgets returns null with a non-empty buffer when the line did not fit: it stopped
    // before the first character that had no room and left that character unread.
    if (pack_fgets(line, size, file) != nullptr || line[0] == '\0' || pack_feof(file)) {
        return;
    }
    char rest[256];
    // Every round consumes at least one character, so this ends at the line end or the end
    // of the file.
    while (pack_fgets(rest, sizeof rest, file) == nullptr && rest[0] != '\0' && !pack_feof(file)) {
    }
}
