#include "shell/filelock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::FileLock(const std::string& path) {
    descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        why = std::strerror(errno);
        return;
    }
    // The lock goes with the descriptor: a process that dies holding it lets go.
    while (::flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) {
            why = std::strerror(errno);
            ::close(descriptor);
            descriptor = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (descriptor >= 0) {
        ::flock(descriptor, LOCK_UN);
        ::close(descriptor);
    }
}
