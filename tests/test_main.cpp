#include <allegro.h>
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>

#include "shell/audio.h"
#include "shell/gamemanager.h"

namespace {

// Unit tests run without a display: the library's null system driver gives memory
// bitmaps, fonts and file reading, which is all the game logic needs.
class HeadlessAllegro : public ::testing::Environment {
  public:
    void SetUp() override {
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
            FAIL() << "Allegro did not start: " << allegro_error;
        }
        set_color_depth(GameManager::COLOR_DEPTH);
        GameManager::buffer = create_bitmap(GameManager::GAME_WIDTH, GameManager::GAME_HEIGHT);
        clear_bitmap(GameManager::buffer);
        Audio::setLibraryOutput(false);
    }
    void TearDown() override {
        destroy_bitmap(GameManager::buffer);
        GameManager::buffer = nullptr;
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HeadlessAllegro);
    return RUN_ALL_TESTS();
}
END_OF_MAIN()
