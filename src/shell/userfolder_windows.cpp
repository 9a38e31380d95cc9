/*
 * Both lookups share one wide-character query whose result leaves as UTF-8 bytes; create passes
 * such a string through FilePath::of before touching the disk.
 */
#include "shell/userfolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <windows.h>

#include "shell/filepath.h"

namespace UserFolder {

namespace {

// %APPDATA%\Korvash: the roaming profile, which follows the player between machines.
std::string appData(std::string& why) {
    why.clear();
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0) {
        why = "APPDATA is not set";
        return "";
    }
    std::wstring value(size, L'\0');
    // The sizing call counts the terminating null, this one does not, so the resize drops it: for
    // C:\A, 5 becomes 4. Left in, it would sit inside the joined path.
    value.resize(GetEnvironmentVariableW(L"APPDATA", value.data(), size));
    const std::u8string text = (std::filesystem::path(value) / L"Korvash").u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

std::string data(std::string& why) {
    return appData(why);
}

std::string config(std::string& why) {
    return appData(why);
}

std::string create(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(FilePath::of(folder), error);
    if (error) {
        return folder + ": " + error.message();
    }
    // A query that fails also gives false here, so it is reported the same way.
    if (!std::filesystem::is_directory(FilePath::of(folder), error)) {
        return folder + ": not a folder";
    }
    return "";
}

} // namespace UserFolder
