#pragma once

#include <cstdint>

#include "shell/gamestate.h"

// Four credit entries, a heading with a line under it, rising over black until Escape. Seen
// at the end of a won game, they rise once and the screen ends by itself.
class CreditState : public GameState {
  public:
    static const int ENTRY_COUNT = 4;
    static const int32_t ENTRY_SPACING = 50; // pixels from one heading to the next
    static const int32_t LINE_SPACING = 10;  // pixels from a heading to its line, and between lines

    static CreditState* getInstance();
    // The credits that end a won game: the block rises once from the bottom edge until it
    // has left the top one, then the screen ends (Escape still ends it before).
    static CreditState* getClosingInstance();

    CreditState();

    void init() override {}
    void pause() override {}
    void run() override;
    void update() override {}
    void clean() override {}

    int32_t getScrollY() const { return scrollY; }
    static const char* getHeading(int i) { return headings[i]; }
    static const char* getName(int i) { return names[i]; }

  private:
    void tick();
    void drawLines(const char* text, int32_t y);

    int32_t centreX;
    int32_t scrollY;
    int32_t scrollSpeed;
    int32_t lineOffset;
    bool once = false;
    bool finished = false;
    static const char* const headings[ENTRY_COUNT];
    static const char* const names[ENTRY_COUNT];
};
