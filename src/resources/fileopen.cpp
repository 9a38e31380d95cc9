/*
 * Opens a file read-only through POSIX open(), leaving errno set on failure.
 */
#include "resources/fileopen.h"

#include <fcntl.h>

namespace FileOpen {

int readOnly(const char* fileName) {
    return open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

} // namespace FileOpen
