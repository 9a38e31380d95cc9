#include "shell/atomicfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <windows.h>

#include "shell/filepath.h"

namespace AtomicFile {

namespace {

std::string reason(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

// The reasons Linux gives, where Windows names the fault less plainly: a folder as the target
// ("directory name invalid") and a file where a folder of the path should be ("path not
// found"), so that the messages read alike on both systems.
std::string reasonFor(DWORD error, const std::filesystem::path& target) {
    std::error_code ignored;
    if (error == ERROR_PATH_NOT_FOUND && std::filesystem::exists(target.parent_path(), ignored) &&
        !std::filesystem::is_directory(target.parent_path(), ignored)) {
        return std::generic_category().message(ENOTDIR);
    }
    if (error == ERROR_PATH_NOT_FOUND) {
        return std::generic_category().message(ENOENT);
    }
    return reason(error);
}

// A name beside the target that no other writer uses: this process's number and a count.
std::wstring temporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> count{0};
    return target.wstring() + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
           std::to_wstring(count++) + L".tmp";
}

} // namespace

Result write(const std::string& name, std::string_view bytes) {
    const std::filesystem::path target = FilePath::of(name);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return {std::generic_category().message(EISDIR), false};
    }
    const std::wstring temporary = temporaryName(target);
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {reasonFor(GetLastError(), target), exists};
    }
    DWORD error = 0;
    while (!bytes.empty() && error == 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        } else {
            bytes.remove_prefix(written);
        }
    }
    if (error == 0 && !FlushFileBuffers(file)) {
        error = GetLastError();
    }
    CloseHandle(file);
    if (error == 0 && !MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        return {reason(error), exists};
    }
    return {};
}

} // namespace AtomicFile
