#include "world/movementgenerator.h"

#include <cstdio>
#include <string>

#include "shell/message.h"
#include "world/linereader.h"

MovementGenerator::Movement
MovementGenerator::generateMovementFromFile(PACKFILE* file, const std::string& openFailure) {
    Movement movement;
    if (!file) {
        Message::show("COULD NOT CREATE MOVEMENT!: %s", openFailure.c_str());
        return movement;
    }
    char line[MAX_LINE + 1];
    while (!pack_feof(file) && !pack_ferror(file)) {
        readTextLine(file, line, sizeof line);
        const std::string text(line);
        // A group runs from a '[' to the next ']' on the line. The scan goes on right after
        // each '[', so in "[[1 2]" the outer bracket gives nothing and the inner one (1, 2).
        for (std::size_t open = text.find('['); open != std::string::npos;
             open = text.find('[', open + 1)) {
            const std::size_t close = text.find(']', open);
            if (close == std::string::npos) {
                continue;
            }
            const std::string inside = text.substr(open + 1, close - open - 1);
            int first = 0;
            int second = 0;
            if (std::sscanf(inside.c_str(), "%d%d", &first, &second) == 2) {
                movement.emplace_back(first, second);
            }
        }
    }
    return movement;
}
