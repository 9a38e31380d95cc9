#include "shell/gamemanager.h"

#include <atomic>
#include <functional>

#include "shell/displaymode.h"
#include "shell/seams.h"

BITMAP* GameManager::buffer = nullptr;
int32_t GameManager::game_score = 0;
long GameManager::framesPresented = 0;

namespace {
std::function<void(BITMAP*)> presentHook;
std::atomic<bool> closeFlag{false};
} // namespace

void Seams::setPresentHook(std::function<void(BITMAP*)> hook) {
    presentHook = std::move(hook);
}

void Seams::clearCloseRequest() {
    closeFlag = false;
}

void GameManager::requestClose() {
    closeFlag = true;
}

bool GameManager::closeRequested() {
    return closeFlag;
}

void GameManager::initialize() {
    buffer = create_bitmap_ex(COLOR_DEPTH, GAME_WIDTH, GAME_HEIGHT);
}

void GameManager::present() {
    // Headless tests run without a graphics mode: there is no screen to copy to.
    if (presentHook) {
        presentHook(buffer);
    }
    // Every screen presents through here, so Alt+Enter works on all of them.
    DisplayMode::update();
    DisplayMode::present(buffer);
    ++framesPresented;
}

void GameManager::blitBuffer() {
    present();
    // Every screen's next frame starts from black, with or without a graphics mode.
    if (buffer) {
        clear_bitmap(buffer);
    }
}

void GameManager::presentWithoutClearing() {
    present();
}
