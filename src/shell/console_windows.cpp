#include "shell/console.h"

#include <cstdio>
#include <cstdlib>
#include <io.h>
#include <string>
#include <windows.h>

namespace Console {

namespace {

// The temporary file stderr goes to while no one would see it; empty when it is not kept.
std::wstring keptFile;

HANDLE handleOf(std::FILE* stream) {
    const int descriptor = _fileno(stream);
    return descriptor < 0 ? INVALID_HANDLE_VALUE
                          : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

bool fileOrPipe(std::FILE* stream) {
    const HANDLE handle = handleOf(stream);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        return false;
    }
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

// A stream goes somewhere already when its handle is a file, a pipe, or a character device
// that is not a console (NUL): redirected, it stays so. A console handle handed down is
// told from NUL only once the console is attached; it is then taken afresh from there.
bool redirected(std::FILE* stream) {
    if (fileOrPipe(stream)) {
        return true;
    }
    const HANDLE handle = handleOf(stream);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) == 0;
}

std::wstring wide(const std::string& text) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        size);
    return result;
}

// Registered before the library starts, so it runs after the library's own exit handler:
// the window is gone when the box shows.
void showKept() {
    std::fflush(stderr);
    std::string text;
    if (std::fseek(stderr, 0, SEEK_SET) == 0) {
        char chunk[4096];
        std::size_t read = 0;
        while ((read = std::fread(chunk, 1, sizeof chunk, stderr)) > 0) {
            text.append(chunk, read);
        }
    }
    std::fclose(stderr);
    _wremove(keptFile.c_str());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (!text.empty()) {
        MessageBoxW(nullptr, wide(text).c_str(), L"Korvash", MB_OK | MB_ICONINFORMATION);
    }
}

// stderr into a file of its own in the user's temporary folder, read back at exit.
void keepStderr() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) {
        return;
    }
    const std::wstring name =
        std::wstring(folder) + L"korvash-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    // Binary: the text is read back byte for byte.
    if (!_wfreopen(name.c_str(), L"w+b", stderr)) {
        return;
    }
    setvbuf(stderr, nullptr, _IONBF, 0);
    keptFile = name;
    std::atexit(showKept);
}

} // namespace

// Attached even when both streams are redirected: Ctrl+C in that console still reaches the
// program.
void attach() {
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    const bool outRedirected = redirected(stdout);
    const bool errRedirected = redirected(stderr);
    if (attached) {
        // Unbuffered: the console shows each line as it is written, and a line before a
        // crash is not lost.
        if (!outRedirected && std::freopen("CONOUT$", "w", stdout)) {
            setvbuf(stdout, nullptr, _IONBF, 0);
        }
        if (!errRedirected && std::freopen("CONOUT$", "w", stderr)) {
            setvbuf(stderr, nullptr, _IONBF, 0);
        }
    } else if (!errRedirected) {
        keepStderr();
    }
}

bool stderrKept() {
    return !keptFile.empty();
}

} // namespace Console
