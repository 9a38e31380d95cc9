#pragma once

#include <allegro.h>
#include <cstdint>

// Process-wide display state: the back buffer every frame is drawn into, and the score.
class GameManager {
  public:
    static constexpr int16_t GAME_WIDTH = 640;
    static constexpr int16_t GAME_HEIGHT = 480;
    static constexpr int16_t COLOR_DEPTH = 16;

    static BITMAP* buffer;
    static int32_t game_score;
    // Frames handed to the screen since start; lets tests count presentations.
    static long framesPresented;

    // The game's own screen is GAME_WIDTH x GAME_HEIGHT whatever the window's size: every
    // rule, position and text reads these, never the library's SCREEN_W and SCREEN_H.

    // Creates the back buffer, a GAME_WIDTH x GAME_HEIGHT, 16-bit memory bitmap.
    static void initialize();
    // Shows the finished frame on the screen, scaled to the window, and clears the buffer to
    // black.
    static void blitBuffer();
    // Presents like blitBuffer but leaves the frame in the buffer, for a pause to keep. The
    // caller paints every pixel of the next frame or clears it before drawing, and clears it
    // before any other screen draws.
    static void presentWithoutClearing();

    // The window's close button. The library calls requestClose from its input thread, so
    // it only raises a flag; every state loop reads closeRequested() each tick and returns,
    // and the states unwind to main, which shuts down and exits with 0.
    static void requestClose();
    static bool closeRequested();

  private:
    static void present();

    GameManager() = delete;
};
