#include "app/replayfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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
    if (std::filesystem::exists(path, error)) {
        if (std::filesystem::is_directory(path, error)) {
            return std::strerror(EISDIR);
        }
        const int denied = FilePath::writeAccess(path);
        return denied == 0 ? "" : std::strerror(denied);
    }
    std::filesystem::path folder = path.parent_path();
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

std::string load(const std::string& path, Replay::Game& game, std::string& warning) {
    warning.clear();
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(FilePath::of(path), sizeError);
    if (!sizeError && size > MAX_FILE_BYTES) {
        return "the file is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
    }
    if (std::filesystem::is_directory(FilePath::of(path), sizeError)) {
        return std::string("cannot be read: ") + std::strerror(EISDIR);
    }
    errno = 0;
    std::ifstream in(FilePath::of(path), std::ios::binary);
    if (!in) {
        return std::string("cannot be read: ") +
               (errno ? std::strerror(errno) : "no such file or unreadable");
    }
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& failure) {
        return std::string("cannot be read: ") + failure.what();
    }
    std::string error = Replay::parse(text, game);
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
    if (!warning.empty()) {
        std::fprintf(err, "korvash: %s: %s\n", path.c_str(), warning.c_str());
    }
    return true;
}

AtomicFile::Result save(const std::string& path, const Replay::Game& game) {
    return AtomicFile::write(path, Replay::format(game));
}

} // namespace ReplaySession
