#include "states/titlestate.h"

#include "resources/contentfile.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "states/creditstate.h"
#include "states/playstate.h"

TitleState* TitleState::getInstance() {
    return new TitleState();
}

TitleState::TitleState()
    : keyDelay(KEY_DELAY), items{"Quit", "Credits", "Start"},
      makeCredits([] { return CreditState::getInstance(); }),
      makePlay([] { return PlayState::getInstance(); }) {}

TitleState::~TitleState() {
    if (titleBitmap) {
        destroy_bitmap(titleBitmap);
    }
}

void TitleState::init() {
    // A missing title image leaves the menu working over black.
    titleBitmap = ContentFile::loadPicture("graphics/title.bmp");
    running = true;
    selection = 2;
}

void TitleState::setNestedStates(std::function<GameState*()> credits,
                                 std::function<GameState*()> play) {
    makeCredits = std::move(credits);
    makePlay = std::move(play);
}

void TitleState::run() {
    while (running && !GameManager::closeRequested()) {
        GameTimer::waitForTick();
        while (GameTimer::game_ticker > 0 && running && !GameManager::closeRequested()) {
            tick();
        }
    }
}

void TitleState::tick() {
    if (keyDelay != KEY_DELAY) {
        ++keyDelay;
    }
    if (key[KEY_UP] && keyDelay == KEY_DELAY) {
        ++selection;
        keyDelay = 0;
        if (selection > 2) {
            selection = 2;
        }
    }
    // Up has already reset the delay when it acted, so both keys together move up only.
    if (key[KEY_DOWN] && keyDelay == KEY_DELAY) {
        --selection;
        keyDelay = 0;
        if (selection < 0) {
            selection = 0;
        }
    }
    if (key[KEY_ENTER]) {
        switch (selection) {
        case 0:
            running = false;
            break;
        case 1:
            GameStateManager::runNested(makeCredits());
            break;
        case 2:
            GameStateManager::runNested(makePlay());
            break;
        }
    }
    // After a nested state the counter may already be 0 and drop to -1; the loop then
    // waits until the timer brings it back above 0.
    --GameTimer::game_ticker;

    if (titleBitmap) {
        draw_sprite(GameManager::buffer, titleBitmap, 0, 0);
    }
    textprintf_centre_ex(GameManager::buffer, font, GameManager::screenWidth() / 2,
                         GameManager::screenHeight() / 2, makecol(255, 255, 255), makecol(0, 0, 0),
                         "%s", items[selection]);
    GameManager::blitBuffer();
}
