#pragma once

#include <string>
#include <string_view>

// The one way the game writes a file of the player's (a recording, the hall of fame, the
// settings): the new contents go to a temporary file beside the target, are flushed to the
// disk, and then take the target's place in one rename, so that a full disk, a kill or a
// crash at any moment leaves either the earlier file or the new one, whole, never a mixture
// and never an empty file. Two programs writing the same file at once leave one of the two
// whole.
//
// A target that exists and is not a regular file (a FIFO, a character device such as
// /dev/null) is written in place and never replaced; a FIFO that no program reads is
// reported, not waited for.
namespace AtomicFile {

struct Result {
    // Empty when the file now holds `bytes`; else why not, in the system's words
    // ("No space left on device"), without the file's name.
    std::string error;
    // A regular file stood at the target before the write and still holds what it held:
    // the caller may say so.
    bool earlierKept = false;

    bool ok() const { return error.empty(); }
};

// Writes `bytes` to the UTF-8 file name `path` as described above.
Result write(const std::string& path, std::string_view bytes);

// The most a write to a FIFO or a device waits for it to take the bytes, in milliseconds:
// a reader that stops reading never holds the game for longer.
inline constexpr int DEVICE_WAIT_MS = 2000;

} // namespace AtomicFile
