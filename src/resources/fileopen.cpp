/*
 * Opens files non-blocking and clears that flag again on request.
 */
#include "resources/fileopen.h"

#include <fcntl.h>

namespace FileOpen {

int readOnly(const char* fileName) {
    return open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

void blockOnRead(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) {
        // The other status flags stay set.
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
}

} // namespace FileOpen
