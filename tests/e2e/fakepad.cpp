// Makes a named pipe look like a Linux joystick device to a program it is preloaded into
// (LD_PRELOAD), for end-to-end tests on machines without /dev/uinput. The pipe named by
// KORVASH_FAKE_PAD answers the joystick driver's questions (version, 2 axes, 10 buttons,
// a name); the test writes struct js_event records into it as a kernel would.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <linux/joystick.h>
#include <unistd.h>

namespace {

bool isFakePad(int fd) {
    const char* pad = std::getenv("KORVASH_FAKE_PAD");
    if (!pad) {
        return false;
    }
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) {
        return false;
    }
    target[n] = '\0';
    return std::strcmp(target, pad) == 0;
}

} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (isFakePad(fd)) {
        if (request == JSIOCGVERSION) {
            *static_cast<uint32_t*>(arg) = JS_VERSION;
            return 0;
        }
        if (request == JSIOCGAXES) {
            *static_cast<uint8_t*>(arg) = 2;
            return 0;
        }
        if (request == JSIOCGBUTTONS) {
            *static_cast<uint8_t*>(arg) = 10;
            return 0;
        }
        if (_IOC_TYPE(request) == 'j' && _IOC_NR(request) == 0x13) { // JSIOCGNAME(len)
            const size_t len = _IOC_SIZE(request);
            std::strncpy(static_cast<char*>(arg), "Korvash test pad", len);
            if (len) {
                static_cast<char*>(arg)[len - 1] = '\0';
            }
            return static_cast<int>(std::strlen(static_cast<char*>(arg)));
        }
    }
    using Ioctl = int (*)(int, unsigned long, ...);
    static Ioctl next = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
    return next(fd, request, arg);
}
