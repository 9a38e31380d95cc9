#pragma once

#include <allegro.h>
#include <cstdint>
#include <functional>
#include <string>

#include "resources/ownedbitmap.h"
#include "shell/gamestate.h"

// The outermost screen: the title image, one selected item, "Quit", "Credits" or "Start",
// and the keys of play, over the title song. Its loop ends on Quit or when the window is
// closed.
class TitleState : public GameState {
  public:
    static const int32_t KEY_DELAY = 15; // ticks between two moves of the selection

    // The keys of play, in the open sky between the menu item (row 240) and the ship: what
    // this keyboard prints on the bound keys, "W A S D fly   K fire   P pause   Esc ends a
    // game" with the defaults on a US keyboard. Asked again whenever the title is drawn
    // anew, so a layout switched meanwhile shows.
    static std::string keyLine();
    static constexpr int KEY_LINE_Y = 284;
    static constexpr int KEY_LINE_RED = 255;
    static constexpr int KEY_LINE_GREEN = 214;
    static constexpr int KEY_LINE_BLUE = 120;

    static constexpr const char* SONG_FILE = "music/title.mid";

    // The best game of the hall of fame, under the keys of play.
    static constexpr int BEST_LINE_Y = 300;
    // Attract mode begins after this many ticks without a key (20 s).
    static constexpr int ATTRACT_IDLE_TICKS = 2000;
    // ATTRACT_IDLE_TICKS, or the number from 1 that the environment variable
    // KORVASH_ATTRACT_IDLE_TICKS holds (the end-to-end tests wait less than 20 s).
    static int attractIdleTicks();

    static TitleState* getInstance();

    TitleState();
    ~TitleState() override;

    void init() override;
    void pause() override {}
    void run() override;
    void update() override {}
    void clean() override {}

    int32_t getSelection() const { return selection; }
    const char* getSelectedItem() const { return items[selection]; }
    bool isRunning() const { return running; }
    MIDI* getSong() const { return song; }

    // Test seam: what Credits and Start enter. Defaults to new credit and play states.
    void setNestedStates(std::function<GameState*()> credits, std::function<GameState*()> play);

    // The hall of fame's part of the title: the line naming the best game (empty for none),
    // and attract mode, run nested when nobody has pressed a key for `idleTicks`; it
    // returns whether it showed a game. Without them the title has neither.
    void setHallOfFame(std::function<std::string()> bestLine, std::function<bool()> attract,
                       int idleTicks = ATTRACT_IDLE_TICKS);
    int getIdleTicks() const { return idleTicks; }

  protected:
    // The frame on screen shows the selection as it stands: presenting it again would change
    // no pixel.
    virtual bool frameOnScreen() const { return selection == shownSelection; }

  private:
    void tick();
    void startOwedSong();

    int32_t keyDelay;
    const char* items[3];
    int32_t selection = 2;
    OwnedBitmap titleBitmap;
    // The title image has no pixel of the mask colour and is copied, not masked.
    bool titleOpaque = false;
    bool running = true;
    // Owned; null when the file failed to load. Played from its beginning after the first
    // frame and after every game, and played on under the credits; stopped when a game starts.
    MIDI* song = nullptr;
    bool songOwed = true;
    bool padFireWasHeld = false;
    // The item on screen, or NOTHING_SHOWN before the first frame and after a nested state.
    static constexpr int32_t NOTHING_SHOWN = -1;
    int32_t shownSelection = NOTHING_SHOWN;
    int shownModeChanges = 0; // DisplayMode::modeChanges() when the frame on screen was presented

    std::function<GameState*()> makeCredits;
    std::function<GameState*()> makePlay;
    std::function<std::string()> bestLine;
    std::function<bool()> attract;
    int idleTicks = 0;
    int attractAfter = ATTRACT_IDLE_TICKS;
    // The key that ended attract mode is still held: the menu waits until every key is up.
    bool keysIgnored = false;
    // Counts the idle ticks and runs attract mode when they are enough; true when it ran.
    bool attractStep();
    // The frame of the tick, when the screen does not already show it.
    void drawFrame();
    void drawBestLine();
};
