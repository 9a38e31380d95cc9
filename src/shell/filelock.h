#pragma once

#include <string>

// An exclusive lock on a file of the player's, held while the object lives: two copies of
// the game that end games at once take turns at the hall of fame. The lock file itself
// holds nothing and is left in place. Advisory: only programs that ask for the lock wait.
class FileLock {
  public:
    // Waits until the lock is this process's; `error()` then tells whether it is held.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Empty when the lock is held, else why not in the system's words.
    const std::string& error() const { return why; }

  private:
    std::string why;
    // The open lock file: a HANDLE on Windows, a descriptor on Linux; each system uses its own.
    [[maybe_unused]] void* handle = nullptr;
    [[maybe_unused]] int descriptor = -1;
};
