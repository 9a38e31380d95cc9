#include "shell/console.h"

// A Linux program writes to the descriptors it was given; a desktop launcher keeps them in
// its log.
namespace Console {

void attach() {}

bool stderrKept() {
    return false;
}

} // namespace Console
