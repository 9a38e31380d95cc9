#include "app/replayfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "app/replayfields.h"
#include "resources/fileopen.h"

#include "shell/atomicfile.h"
#include "shell/filepath.h"
#include "world/enemyfactory.h"
#include "world/stagetable.h"

#ifndef KORVASH_VERSION
#define KORVASH_VERSION "unknown"
#endif

namespace ReplaySession {

std::vector<std::string> dataFiles() {
    std::vector<std::string> files;
    for (const Stage& stage : StageTable::all()) {
        files.emplace_back(stage.levelFile);
        files.emplace_back(stage.propsFile);
    }
    for (const char* script : EnemyFactory::SCRIPTS) {
        files.emplace_back(script);
    }
    return files;
}

std::string gameVersion() {
    return KORVASH_VERSION;
}

std::string unwritableReason(const std::string& name) {
    const std::filesystem::path path = FilePath::of(name);
    std::error_code error;
    // An existing file is judged by its own access rights, a new one by those of the folder it
    // would be created in.
    if (std::filesystem::exists(path, error)) {
        if (std::filesystem::is_directory(path, error)) {
            return std::strerror(EISDIR);
        }
        const int denied = FilePath::writeAccess(path);
        return denied == 0 ? "" : std::strerror(denied);
    }
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "game.txt" has no parent path and belongs to the current folder.
    if (folder.empty()) {
        folder = ".";
    }
    if (!std::filesystem::exists(folder, error)) {
        return std::strerror(error.value() == ENOTDIR ? ENOTDIR : ENOENT);
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return std::strerror(ENOTDIR);
    }
    const int denied = FilePath::writeAccess(folder);
    return denied == 0 ? "" : std::strerror(denied);
}

namespace {

// Reads the recording `path` into `text`: at most MAX_FILE_BYTES + 1 bytes from any kind of
// file (a pipe, a FIFO, a device, standard input), so that a refusal never costs more memory
// than what was read. A regular file's size is known before it is read: a larger one is
// refused unread, a smaller one is read into exactly its size. A file whose first line
// already refuses it is not read further. Empty, or why the file cannot be played.
std::string readBounded(const std::string& path, std::string& text) {
    const std::string tooLarge =
        "the file is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
    // Opened without blocking: a FIFO without a writer cannot hold the game in open().
    const int fd = FileOpen::readOnly(path.c_str());
    if (fd < 0) {
        return std::string("cannot be read: ") + std::strerror(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return std::string("cannot be read: ") + std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return std::string("cannot be read: ") + std::strerror(EISDIR);
    }
    const bool regular = S_ISREG(info.st_mode);
    if (regular && static_cast<std::uintmax_t>(info.st_size) > MAX_FILE_BYTES) {
        return tooLarge;
    }
    FileOpen::blockOnRead(fd);
    // A regular file is read into room for all of it and the one byte that tells that it
    // grew. Anything else comes in pieces, joined only once the whole has been read: text
    // grown by doubling would cost up to twice the bytes read at each step.
    constexpr std::size_t CHUNK = 1u << 20;
    text.clear();
    std::vector<std::string> pieces;
    std::string buffer(CHUNK, '\0');
    std::size_t total = 0;
    bool firstLineChecked = false;
    std::string firstLine;
    for (;;) {
        const std::size_t room = std::min(CHUNK, MAX_FILE_BYTES + 1 - total);
        const ssize_t got = ::read(fd, buffer.data(), room);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::string("cannot be read: ") + std::strerror(errno);
        }
        if (got == 0) {
            break;
        }
        const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
        total += bytes.size();
        if (total > MAX_FILE_BYTES) {
            return tooLarge;
        }
        if (!firstLineChecked) {
            // A pipe may give line 1 in several reads; one longer than a piece is no
            // recording's.
            const std::size_t lineEnd = bytes.find('\n');
            firstLine.append(bytes.substr(0, lineEnd));
            if (lineEnd != std::string_view::npos || firstLine.size() >= CHUNK) {
                firstLineChecked = true;
                const std::string refused = Replay::Fields::checkFirstLine(firstLine);
                if (!refused.empty()) {
                    return refused;
                }
                firstLine = std::string();
            }
        }
        if (regular) {
            if (text.capacity() < static_cast<std::size_t>(info.st_size) + 1) {
                // Once line 1 is known to be a recording's, not before.
                text.reserve(static_cast<std::size_t>(info.st_size) + 1);
            }
            text.append(bytes);
        } else {
            pieces.emplace_back(bytes);
        }
    }
    if (!regular) {
        text.reserve(total);
        for (std::string& piece : pieces) {
            text.append(piece);
            piece = std::string();
        }
    }
    return "";
}

} // namespace

std::string load(const std::string& path, Replay::Game& game, std::string& warning) {
    warning.clear();
    std::string text;
    try {
        const std::string readError = readBounded(path, text);
        if (!readError.empty()) {
            return readError;
        }
    } catch (const std::bad_alloc&) {
        return "cannot be read: not enough memory";
    }
    std::string error;
    try {
        error = Replay::parse(text, game);
    } catch (const std::bad_alloc&) {
        game = Replay::Game{};
        return "not enough memory to read it";
    }
    if (!error.empty()) {
        return error;
    }
    const uint64_t here = Replay::hashDataFiles(dataFiles());
    if (game.dataHash != here) {
        return "recorded with other level, props or movement files (data " +
               Replay::hex(game.dataHash) + "; the files here give " + Replay::hex(here) + ")";
    }
    if (game.gameVersion != gameVersion()) {
        warning = "recorded by Korvash " + game.gameVersion + "; this is " + gameVersion() +
                  ", which may play it differently";
    }
    return "";
}

bool loadReporting(const std::string& path, Replay::Game& game, std::FILE* err) {
    std::string warning;
    const std::string error = load(path, game, warning);
    if (!error.empty()) {
        std::fprintf(err, "korvash: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    // A warning is printed, but the result is still true.
    if (!warning.empty()) {
        std::fprintf(err, "korvash: %s: %s\n", path.c_str(), warning.c_str());
    }
    return true;
}

AtomicFile::Result save(const std::string& path, const Replay::Game& game) {
    return AtomicFile::write(path, Replay::format(game));
}

} // namespace ReplaySession
