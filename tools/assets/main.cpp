// Writes every picture, sound effect and song of the game:
//   korvash_assets <game folder> <patch index folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/assets.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game folder> <patch index folder>\n", argv[0]);
        // Exit code 2 means wrong usage; 1 means that a writer failed.
        return 2;
    }
    const std::string dir = argv[1];
    const std::string patchDir = argv[2];
    std::error_code error;
    for (const char* sub : {"graphics", "sfx", "music"}) {
        // The error_code overload reports a failure without throwing, and a folder that already
        // exists is no error.
        std::filesystem::create_directories(dir + "/" + sub, error);
    }
    std::filesystem::create_directories(patchDir, error);
    // The writers run in this order and stop at the first failure, leaving the files already
    // written in place.
    const bool ok = assets::writeShipAndShots(dir) && assets::writeEnemies(dir) &&
                    assets::writeBoss(dir) && assets::writePickupsAndProps(dir) &&
                    assets::writeScenery(dir) && assets::writeSounds(dir) &&
                    assets::writeMusic(dir, patchDir);
    return ok ? 0 : 1;
}
