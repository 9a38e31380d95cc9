#include "world/linereader.h"

#include <cerrno>
#include <sys/stat.h>

PACKFILE* openTextFile(const char* path) {
    struct stat info {};
    if (stat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    return pack_fopen(path, "r");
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
