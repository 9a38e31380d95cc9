/*
 * Collects settings text and passes the library the whole after each change.
 */
#include "shell/configoverrides.h"

#include <allegro.h>

namespace ConfigOverrides {

namespace {
std::string all;
} // namespace

void add(const std::string& text) {
    all += text;
    // Without a final newline, the next text would join this one's last line.
    if (!all.empty() && all.back() != '\n') {
        all += '\n';
    }
    override_config_data(all.c_str(), static_cast<int>(all.size()));
}

void clear() {
    all.clear();
    override_config_data("\n", 1);
}

} // namespace ConfigOverrides
