// Makes the saving of a file fail, or slow, in a program it is preloaded into (LD_PRELOAD),
// without root and without a full disk: the system calls of the writer on files in the
// folder KORVASH_SAVE_FOLDER fail as KORVASH_SAVE_FAULT says:
//   write   the first write of a file takes half its bytes, later ones fail with ENOSPC
//   fsync   fsync fails with EIO
//   close   close closes the file and fails with EIO
//   rename  a rename onto a file of the folder fails with EIO
//   slow    fsync first creates the file KORVASH_SAVE_MARK, then waits 1.5 s
// Every other call, and every call on other files, is the system's.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

bool faultIs(const char* name) {
    const char* fault = std::getenv("KORVASH_SAVE_FAULT");
    return fault && std::strcmp(fault, name) == 0;
}

bool inFolder(const char* path) {
    const char* folder = std::getenv("KORVASH_SAVE_FOLDER");
    if (!folder || !path) {
        return false;
    }
    const std::size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && path[length] == '/';
}

bool fileInFolder(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) {
        return false;
    }
    target[n] = '\0';
    return inFolder(target);
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

constexpr int MAX_FD = 4096;
bool written[MAX_FD];

} // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (faultIs("write") && fd >= 0 && fd < MAX_FD && fileInFolder(fd)) {
        if (written[fd] || count < 2) {
            errno = ENOSPC;
            return -1;
        }
        written[fd] = true;
        return real(fd, bytes, count / 2);
    }
    return real(fd, bytes, count);
}

extern "C" int fsync(int fd) {
    static auto real = next<int (*)(int)>("fsync");
    if (faultIs("fsync") && fileInFolder(fd)) {
        errno = EIO;
        return -1;
    }
    if (faultIs("slow") && fileInFolder(fd)) {
        if (const char* mark = std::getenv("KORVASH_SAVE_MARK")) {
            const int made = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (made >= 0) {
                close(made);
            }
        }
        usleep(1500 * 1000);
    }
    return real(fd);
}

extern "C" int close(int fd) {
    static auto real = next<int (*)(int)>("close");
    const bool fail = faultIs("close") && fileInFolder(fd);
    if (fd >= 0 && fd < MAX_FD) {
        written[fd] = false;
    }
    const int result = real(fd);
    if (fail && result == 0) {
        errno = EIO;
        return -1;
    }
    return result;
}

extern "C" int rename(const char* from, const char* to) {
    static auto real = next<int (*)(const char*, const char*)>("rename");
    if (faultIs("rename") && inFolder(to)) {
        errno = EIO;
        return -1;
    }
    return real(from, to);
}
