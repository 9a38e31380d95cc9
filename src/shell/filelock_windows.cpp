/*
 * Opens or creates the lock file and blocks until its whole range is locked; the destructor
 * unlocks that same range and closes it.
 */
#include "shell/filelock.h"

#include <system_error>
#include <windows.h>

#include "shell/filepath.h"

FileLock::FileLock(const std::string& path) {
    // Full sharing lets a second copy open the file and wait at the lock instead of failing here.
    HANDLE file = CreateFileW(FilePath::of(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = std::system_category().message(static_cast<int>(GetLastError()));
        return;
    }
    OVERLAPPED from{};
    // Waits for the whole file's lock; a process that ends holding it lets go.
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &from)) {
        // Read before CloseHandle, which may change the last error.
        why = std::system_category().message(static_cast<int>(GetLastError()));
        CloseHandle(file);
        return;
    }
    handle = file;
}

FileLock::~FileLock() {
    // Still null after either failure in the constructor.
    if (handle) {
        OVERLAPPED from{};
        UnlockFileEx(static_cast<HANDLE>(handle), 0, MAXDWORD, MAXDWORD, &from);
        CloseHandle(static_cast<HANDLE>(handle));
    }
}
