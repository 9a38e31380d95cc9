#include "states/titlestate.h"

#include <cstdlib>

#include "resources/contentfile.h"
#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "shell/displaymode.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/picture.h"
#include "states/creditstate.h"
#include "states/halloffamestate.h"
#include "states/playstate.h"

std::string TitleState::keyLine() {
    return Input::printedFlightKeys() + "   " + Input::printedPauseKey() +
           " pause   Esc ends a game";
}

TitleState* TitleState::getInstance() {
    return new TitleState();
}

TitleState::TitleState()
    : keyDelay(KEY_DELAY), items{"Quit", "Credits", "Start"},
      makeCredits([] { return CreditState::getInstance(); }),
      makePlay([] { return PlayState::getInstance(); }) {}

TitleState::~TitleState() {
    if (song) {
        Audio::stopMidi();
        destroy_midi(song);
    }
}

void TitleState::init() {
    // A missing title image leaves the menu working over black.
    titleBitmap.reset(ContentFile::loadPicture("graphics/title.bmp"));
    titleOpaque = Picture::isOpaque(titleBitmap.get());
    // Read here, started after the first frame: starting a song reads its instruments.
    if (!song) {
        song = SoundManager::loadMIDI(SONG_FILE);
    }
    songOwed = true;
    running = true;
    selection = 2;
    shownSelection = NOTHING_SHOWN;
}

void TitleState::setNestedStates(std::function<GameState*()> credits,
                                 std::function<GameState*()> play) {
    makeCredits = std::move(credits);
    makePlay = std::move(play);
}

void TitleState::setHallOfFame(std::function<std::string()> best, std::function<bool()> show,
                               int idle) {
    bestLine = std::move(best);
    attract = std::move(show);
    attractAfter = idle;
}

int TitleState::attractIdleTicks() {
    const char* text = std::getenv("KORVASH_ATTRACT_IDLE_TICKS");
    if (text && *text) {
        char* end = nullptr;
        const long ticks = std::strtol(text, &end, 10);
        if (*end == '\0' && ticks >= 1 && ticks <= 1'000'000'000) {
            return static_cast<int>(ticks);
        }
    }
    return ATTRACT_IDLE_TICKS;
}

bool TitleState::attractStep() {
    if (HallOfFameState::anyKeyHeld()) {
        idleTicks = 0;
        return false;
    }
    keysIgnored = false;
    if (!attract || ++idleTicks < attractAfter) {
        return false;
    }
    idleTicks = 0;
    if (attract()) {
        // Back from a game: the title's song begins again, as after a game of the player's.
        songOwed = true;
    }
    keysIgnored = true;
    shownSelection = NOTHING_SHOWN;
    return true;
}

void TitleState::run() {
    while (running && !GameManager::closeRequested()) {
        GameTimer::waitForTick();
        while (GameTimer::game_ticker > 0 && running && !GameManager::closeRequested()) {
            tick();
            // After the tick's frame: the title shows at once, the song follows.
            startOwedSong();
        }
    }
}

void TitleState::startOwedSong() {
    if (!songOwed) {
        return;
    }
    songOwed = false;
    if (song) {
        Audio::playMidi(song, 0);
    }
}

void TitleState::tick() {
    Input::beginTick(Input::Screen::TITLE);
    if (keyDelay != KEY_DELAY) {
        ++keyDelay;
    }
    // The pad's stick moves the selection under the same delay as the arrow keys. Its button
    // acts like Enter only when newly pressed: the same button fires in a game, and a
    // player still holding it on the way back here would otherwise start the next game.
    const bool padFire = Input::held(Input::KEYS_PAD_FIRE);
    const bool padChooses = padFire && !padFireWasHeld;
    padFireWasHeld = padFire;
    // Alt+Enter switches full screen on every screen; its Enter does not choose the item.
    const bool enter = Input::held(Input::KEYS_CHOOSE);
    // The key that ended attract mode only brought the title back.
    if (attractStep() || keysIgnored) {
        padFireWasHeld = true;
        --GameTimer::game_ticker;
        drawFrame();
        return;
    }

    if (Input::held(Input::KEYS_MENU_UP) && keyDelay == KEY_DELAY) {
        ++selection;
        keyDelay = 0;
        if (selection > 2) {
            selection = 2;
        }
    }
    // Up has already reset the delay when it acted, so both keys together move up only.
    if (Input::held(Input::KEYS_MENU_DOWN) && keyDelay == KEY_DELAY) {
        --selection;
        keyDelay = 0;
        if (selection < 0) {
            selection = 0;
        }
    }
    if (enter || padChooses) {
        switch (selection) {
        case 0:
            running = false;
            break;
        case 1:
            GameStateManager::runNested(makeCredits());
            break;
        case 2:
            // The game brings its own music; back here the song begins again.
            Audio::stopMidi();
            GameStateManager::runNested(makePlay());
            songOwed = true;
            break;
        }
        // The screen shows the nested state's last frame.
        shownSelection = NOTHING_SHOWN;
    }
    // After a nested state the counter may already be 0 and drop to -1; the loop then
    // waits until the timer brings it back above 0.
    --GameTimer::game_ticker;
    drawFrame();
}

void TitleState::drawFrame() {
    // Alt+Enter is read where frames are presented, and the title presents only changed
    // frames: it asks on every tick, and a screen in a new mode needs the frame again.
    DisplayMode::update();
    if (DisplayMode::modeChanges() != shownModeChanges) {
        shownSelection = NOTHING_SHOWN;
    }
    // The screen keeps the last frame presented; the same frame again would change no pixel.
    if (frameOnScreen()) {
        return;
    }
    if (titleBitmap) {
        Picture::draw(GameManager::buffer, titleBitmap.get(), 0, 0, titleOpaque);
    }
    textprintf_centre_ex(GameManager::buffer, font, GameManager::GAME_WIDTH / 2,
                         GameManager::GAME_HEIGHT / 2, makecol(255, 255, 255), makecol(0, 0, 0),
                         "%s", items[selection]);
    textout_centre_ex(GameManager::buffer, font, keyLine().c_str(), GameManager::GAME_WIDTH / 2,
                      KEY_LINE_Y, makecol(KEY_LINE_RED, KEY_LINE_GREEN, KEY_LINE_BLUE), -1);
    drawBestLine();
    GameManager::blitBuffer();
    shownSelection = selection;
    shownModeChanges = DisplayMode::modeChanges();
}

void TitleState::drawBestLine() {
    const std::string line = bestLine ? bestLine() : "";
    if (!line.empty()) {
        textout_centre_ex(GameManager::buffer, font, line.c_str(), GameManager::GAME_WIDTH / 2,
                          BEST_LINE_Y, makecol(255, 255, 255), -1);
    }
}
