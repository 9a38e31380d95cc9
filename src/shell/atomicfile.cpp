#include "shell/atomicfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

// Writes all of `bytes` to `fd`; a descriptor opened non-blocking (a FIFO, a device) is
// waited for up to DEVICE_WAIT_MS in all. 0 or the errno that stopped it.
int writeAll(int fd, std::string_view bytes) {
    int waited = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            constexpr int STEP_MS = 50;
            if (waited >= DEVICE_WAIT_MS) {
                return ETIMEDOUT;
            }
            pollfd ready{fd, POLLOUT, 0};
            poll(&ready, 1, STEP_MS);
            waited += STEP_MS;
            continue;
        }
        return written < 0 ? errno : EIO;
    }
    return 0;
}

// A FIFO or a device: written where it stands. A FIFO opened for writing without a reader
// would block in open(); non-blocking, it fails at once with ENXIO instead.
Result writeInPlace(const std::string& path, std::string_view bytes, bool fifo) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (fifo && errno == ENXIO) {
            return {"no program is reading the FIFO", false};
        }
        return {reason(errno), false};
    }
    const int error = writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (error != 0) {
        return {error == ETIMEDOUT ? "the reader stopped taking the data" : reason(error), false};
    }
    if (!closed && errno != EINTR) {
        return {reason(errno), false};
    }
    return {};
}

mode_t newFileMode() {
    // Only a read of the mask: setting it back at once leaves it as it was.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The folder of `path`, "." for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Some file systems cannot sync a folder (EINVAL); the rename has happened anyway.
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Result write(const std::string& name, std::string_view bytes) {
    // A link is followed: the file it names is replaced, the link stays a link.
    std::string path = name;
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = ::realpath(name.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
    }
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        return {reason(EISDIR), false};
    }
    if (exists && !S_ISREG(info.st_mode)) {
        return writeInPlace(path, bytes, S_ISFIFO(info.st_mode));
    }
    const bool earlier = exists;

    const std::string folder = folderOf(path);
    const std::size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary =
        (folder == "." && slash == std::string::npos ? "" : folder + "/") + "." + base + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return {reason(errno), earlier};
    }
    int error = 0;
    // The new file keeps the earlier one's permissions, or gets those fopen() would give.
    if (::fchmod(fd, earlier ? (info.st_mode & 07777) : newFileMode()) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = writeAll(fd, bytes);
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return {reason(error), earlier};
    }
    syncFolder(folder);
    return {};
}

} // namespace AtomicFile
