#include "shell/message.h"

#include <allegro.h>
#include <cstdarg>
#include <cstdio>

#include "shell/gamemanager.h"

namespace Message {
namespace {
std::vector<std::string> history;
}

void show(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    history.emplace_back(text);
    // The game is ending: a new box would wait for a player who asked to leave.
    if (GameManager::closeRequested()) {
        std::fprintf(stderr, "%s\n", text);
        return;
    }
    // Passed as an argument, never as the format: file names may hold '%'.
    allegro_message("%s", text);
}

const std::vector<std::string>& shown() {
    return history;
}

void clear() {
    history.clear();
}

} // namespace Message
