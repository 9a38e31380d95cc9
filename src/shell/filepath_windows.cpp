/*
 * Carries names between the game's UTF-8 text and the wide-character calls of Windows. Arguments
 * are taken from the wide command line and turned into UTF-8; names going back out pass through
 * of() to become wide paths. At start-up the folder of the running program is found, checked for
 * the marker file and made the current one, so that relative names then resolve there.
 */
#include "shell/filepath.h"

#include <cerrno>
#include <io.h>
#include <system_error>
#include <windows.h>

namespace FilePath {

namespace {

std::string utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return "";
    }
    // The first call only measures. The length is passed explicitly, so no terminator is counted:
    // a lone é gives 2 bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path programFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        // A name that does not fit is cut and fills the whole buffer, so a length equal to the
        // size means trying again with 520, then 1040 characters.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

} // namespace

// The narrow argv holds the arguments in the local code page; the wide command line holds
// them whole.
std::vector<std::string> arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) {
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) {
        result.push_back(utf8(std::wstring(wide[i])));
    }
    // One block holds the array and its strings, which are copied by now.
    LocalFree(wide);
    return result;
}

std::FILE* open(const std::string& utf8Name, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(of(utf8Name).c_str(), wideMode.c_str());
}

int writeAccess(const std::filesystem::path& path) {
    // Mode 2 asks for write permission.
    return _waccess(path.c_str(), 2) == 0 ? 0 : errno;
}

// Started from Explorer the program runs in its own folder already; from a console or a
// shortcut it may not.
std::string enterDataFolder(std::string& file, const std::string& marker) {
    const std::filesystem::path folder = programFolder();
    std::error_code error;
    // This must precede the change of folder: a relative name is completed from the folder that is
    // current now.
    if (!file.empty()) {
        const std::filesystem::path whole = std::filesystem::absolute(of(file), error);
        if (!error) {
            file = utf8(whole);
        }
    }
    if (!std::filesystem::is_regular_file(folder / of(marker), error)) {
        return "its data folder is missing: " + utf8(folder / of(marker)) +
               " was not found. Unpack the whole zip and start korvash.exe where it lies.";
    }
    std::filesystem::current_path(folder, error);
    if (error) {
        return "its folder " + utf8(folder) + " cannot be entered: " + error.message();
    }
    return "";
}

} // namespace FilePath
