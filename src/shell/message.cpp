#include "shell/message.h"

#include <allegro.h>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/gamemanager.h"
#include "shell/seams.h"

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
    // A run that keeps failing the same way never grows without bound.
    if (history.size() == KEPT) {
        history.erase(history.begin());
    }
    history.emplace_back(text);
    // The game is ending: a new box would wait for a player who asked to leave.
    if (GameManager::closeRequested()) {
        std::fprintf(stderr, "%s\n", text);
        return;
    }
    // Passed as an argument, never as the format: file names may hold '%'.
    allegro_message("%s", text);
}

} // namespace Message

const std::vector<std::string>& Seams::messagesShown() {
    return Message::history;
}

void Seams::clearMessages() {
    Message::history.clear();
}
