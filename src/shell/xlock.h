#pragma once

// X11 only: included by the Linux side of the seams that talk to the library's X connection.
#include <allegro.h>
#include <xalleg.h>

// The library's lock macros count on a volatile int, which clang flags as deprecated C++.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-volatile"
#endif
// The library's connection is shared with its input thread: every use holds its lock, for
// as long as this object lives.
class XLock {
  public:
    XLock() { XLOCK(); }
    ~XLock() { XUNLOCK(); }
    XLock(const XLock&) = delete;
    XLock& operator=(const XLock&) = delete;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
