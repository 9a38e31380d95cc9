#include "shell/gamemanager.h"

BITMAP* GameManager::buffer = nullptr;
int32_t GameManager::game_score = 0;
long GameManager::framesPresented = 0;
std::function<void(BITMAP*)> GameManager::presentHook;
std::atomic<bool> GameManager::closeFlag{false};

void GameManager::setPresentHook(std::function<void(BITMAP*)> hook) {
    presentHook = std::move(hook);
}

void GameManager::initialize() {
    buffer = create_bitmap(SCREEN_W, SCREEN_H);
}

void GameManager::blitBuffer() {
    // Headless tests run without a graphics mode: there is no screen to copy to, but the
    // buffer is still cleared so every tick starts from black.
    if (presentHook) {
        presentHook(buffer);
    }
    if (screen) {
        acquire_screen();
        blit(buffer, screen, 0, 0, 0, 0, GAME_WIDTH, GAME_HEIGHT);
        release_screen();
    }
    if (buffer) {
        clear_bitmap(buffer);
    }
    ++framesPresented;
}
