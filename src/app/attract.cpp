/*
 * Shows the hall of fame page, then plays a recorded game in a nested play state that gets its
 * keys from the recording instead of the keyboard. run() shows the page, asks chooseGame() for
 * something to play and hands it to playDemo(). playDemo() borrows the input source, the present
 * hook, the random numbers and the score, which the whole program shares, and has to put them back
 * before it returns.
 */
#include "app/attract.h"

#include <allegro.h>

#include "app/halloffamecheck.h"
#include "app/halloffamekeeper.h"
#include "app/replayfile.h"
#include "app/replayplay.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/input.h"
#include "shell/seams.h"
#include "states/halloffamestate.h"
#include "states/playstate.h"
#include "world/gamerandom.h"

namespace Attract {

namespace {

std::vector<HallOfFameState::Row> rowsOf(const HallOfFame::Table& table) {
    std::vector<HallOfFameState::Row> rows;
    const HallOfFame::Here now = HallOfFame::here();
    int place = 1;
    for (const HallOfFame::Entry& entry : table) {
        // A FAILS verdict marks the row only when checkedHere() holds for it too; otherwise the
        // row stays unmarked.
        const bool stale =
            entry.verdict == HallOfFame::Verdict::FAILS && HallOfFame::checkedHere(entry, now);
        rows.push_back({place++, entry.score, entry.pilot,
                        std::string(HallOfFame::endingName(entry.ending)), entry.stage, entry.when,
                        stale});
    }
    return rows;
}

// Bottom right, clear of the heads-up band and the banners.
void drawMark(BITMAP* frame) {
    if (frame) {
        textout_right_ex(frame, font, DEMO_MARK, frame->w - 8, frame->h - 16,
                         makecol(255, 214, 120), makecol(0, 0, 0));
    }
}

} // namespace

bool chooseGame(const HallOfFame::Keeper& keeper, Replay::Game& game, std::string& from) {
    // Table order decides: the first watchable entry wins, and the shipped demo is loaded only
    // when none is.
    for (const HallOfFame::Entry& entry : keeper.table()) {
        if (HallOfFame::watchable(keeper.store(), entry, &game)) {
            from = keeper.store().recordingPath(entry);
            return true;
        }
    }
    std::string warning;
    from = DEMO_FILE;
    return ReplaySession::load(DEMO_FILE, game, warning).empty();
}

bool playDemo(const Replay::Game& game) {
    const uint64_t drawn = GameRandom::drawn();
    const int32_t score = GameManager::game_score;
    bool keyPressed = false;
    std::size_t next = 0;
    ReplaySession::KeysWithoutPlayer otherScreens;
    GameRandom::restart(game.randDrawn);
    Input::setSource([&](Input::Screen screen) -> Input::KeySet {
        // Once a key was seen, on whatever screen, keyPressed stays true and the keyboard is not
        // read again.
        keyPressed = keyPressed || Input::readKeyboard() != Input::KEYS_NONE ||
                     HallOfFameState::keyboardKeyHeld();
        if (screen != Input::Screen::PLAY) {
            // The game-over screen of a lost demo game leaves by itself.
            return keyPressed ? Input::KeySet{Input::KEYS_LETTER_A} : otherScreens.next();
        }
        // Each call for the play screen uses up one recorded key set: with three of them the
        // fourth call leaves, and an empty recording leaves on the first.
        if (keyPressed || next >= game.keys.size()) {
            return Input::KEYS_LEAVE;
        }
        return game.keys[next++];
    });
    Seams::setPresentHook(drawMark);
    PlayState* play = PlayState::getInstance();
    play->setReplay(true);
    GameStateManager::runNested(play);
    Seams::setPresentHook(nullptr);
    // The source holds references to locals of this function, so it must be gone before the
    // return.
    Input::setSource(nullptr);
    Input::forgetFocusLoss();
    GameRandom::restart(drawn);
    GameManager::game_score = score;
    return keyPressed;
}

bool run(HallOfFame::Keeper& keeper) {
    keeper.reread();
    auto* page = new HallOfFameState(rowsOf(keeper.table()));
    GameStateManager::pushState(page);
    page->init();
    page->run();
    // Read before popState(), after which page is not touched again.
    const bool leave = page->interrupted() || GameManager::closeRequested();
    GameStateManager::popState();
    if (leave) {
        return false;
    }
    Replay::Game game;
    std::string from;
    if (!chooseGame(keeper, game, from)) {
        return false;
    }
    // A game brings its own music, as a game from the menu does.
    Audio::stopMidi();
    playDemo(game);
    return true;
}

} // namespace Attract
