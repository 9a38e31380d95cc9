#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/ownedbitmap.h"
#include "shell/gamestate.h"

// The hall of fame's page of attract mode: "HALL OF FAME" in the banners' large lettering
// and the player's best games under it, shown for a while over black. Any key leaves at
// once; the title then takes no notice of that key.
class HallOfFameState : public GameState {
  public:
    struct Row {
        int place = 0;
        int32_t score = 0;
        std::string pilot;
        std::string ending; // "destroyed", "cleared" ...
        int stage = 1;
        std::string when;
        // Its recording no longer replays under this version: drawn grey, never played.
        bool stale = false;
    };

    static constexpr const char* HEADING = "HALL OF FAME";
    static constexpr const char* EMPTY_TEXT = "No games yet: the demo follows";
    static constexpr const char* STALE_TEXT = "Grey: played under other rules, not replayed";
    static constexpr int HEADING_SCALE = 4;
    static constexpr int HEADING_TOP = 60;
    static constexpr int FIRST_ROW_Y = 140;
    static constexpr int ROW_SPACING = 20;
    // About eight seconds.
    static constexpr int SHOW_TICKS = 800;

    HallOfFameState(std::vector<Row> rows, int ticks = SHOW_TICKS);

    void init() override {}
    void pause() override {}
    void run() override;
    void update() override {}
    void clean() override {}

    // A key ended the page before its time.
    bool interrupted() const { return keyPressed; }
    int ticksShown() const { return shown; }

    // Any key of the keyboard or the pad is held in this tick's set, or any key at all of
    // the keyboard is down.
    static bool anyKeyHeld();
    // Any key of the keyboard is down, read from the library's key array.
    static bool keyboardKeyHeld();

  private:
    void draw();

    std::vector<Row> rows;
    int ticks;
    int shown = 0;
    bool keyPressed = false;
    OwnedBitmap heading;
};
