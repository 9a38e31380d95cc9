/*
 * Sets up the library with no display, yet with a back buffer in memory to draw on. The library
 * comes first, then the colour depth, which create_bitmap uses for the new bitmap.
 */
#include "app/headless.h"

#include <allegro.h>
#include <cerrno>
#include <cstdlib>

#include "shell/audio.h"
#include "shell/gamemanager.h"

namespace ReplaySession {

std::string startHeadless() {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        return allegro_error;
    }
    set_color_depth(GameManager::COLOR_DEPTH);
    GameManager::buffer = create_bitmap(GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT);
    if (!GameManager::buffer) {
        return "no memory for the back buffer";
    }
    // A new bitmap's pixels are undefined until cleared.
    clear_bitmap(GameManager::buffer);
    Audio::setLibraryOutput(false);
    return "";
}

} // namespace ReplaySession
