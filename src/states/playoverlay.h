#pragma once

#include <allegro.h>
#include <string>

#include "resources/ownedbitmap.h"

// What play draws over the field besides the heads-up display: the boss's strength just
// below the band, the stage-clear and game-over banners and the pause screen. Everything stays at
// rows 26 and below, so the band (rows 0 to 25) is never touched. The large lettering is drawn
// once, on first use, and kept until the overlay is destroyed.
class PlayOverlay {
  public:
    // Rows of the play field, below the heads-up band.
    static constexpr int FIELD_TOP = 26;
    static constexpr int FIELD_BOTTOM = 479;
    static constexpr int FIELD_CENTRE_Y = (FIELD_TOP + FIELD_BOTTOM) / 2;

    // The boss bar: label at the left, then a track of BOSS_BAR_WIDTH pixels whose filled
    // part is proportional to the life left, the boss's full life (BOSS_FULL_LIFE for the
    // first stage's) filling it.
    static constexpr int BOSS_FULL_LIFE = 1000;
    static constexpr const char* BOSS_NAME = "Cyclops";
    static constexpr int BOSS_LABEL_X = 10;
    static constexpr int BOSS_BAR_LEFT = 80;
    static constexpr int BOSS_BAR_WIDTH = 400;
    static constexpr int BOSS_BAR_TOP = 27;
    static constexpr int BOSS_BAR_BOTTOM = 32;

    static constexpr int STAGE_CLEAR_SCALE = 4;
    // The place line's top row: a line of the small font above the banner's large letters,
    // which start at row 210.
    static constexpr int PLACE_Y = 194;
    static constexpr int PAUSED_SCALE = 3;
    static constexpr const char* STAGE_CLEAR_TEXT = "STAGE CLEAR";
    static constexpr const char* ALL_CLEAR_TEXT = "ALL STAGES CLEAR";
    static constexpr const char* GAME_OVER_TEXT = "GAME OVER";
    static constexpr const char* PAUSED_TEXT = "PAUSED";
    // Under "PAUSED": how to go on, then the keys of play, with what this keyboard prints on
    // them ("P to resume, Escape to leave" and "W A S D fly   K fire" with the defaults on a
    // US keyboard; see TitleState::keyLine).
    static std::string pausedHelp();
    static std::string pausedKeys();
    static constexpr const char* LEAVE_HINT = "Press Escape to return to the title";
    // Rows of the lines under a banner's large letters, each one line of the font apart.
    static constexpr int SCORE_ROW = FIELD_CENTRE_Y + 4;
    static constexpr int BONUS_ROW = FIELD_CENTRE_Y + 20;
    static constexpr int NEXT_ROW = FIELD_CENTRE_Y + 36;

    // What the stage-clear banner tells. Whoever adds a line to the banner adds its value
    // here and draws it in drawStageClear, below NEXT_ROW.
    struct StageClearBanner {
        int score = 0;
        int lifeLeft = 0;
        int lifeBonus = 0;
        // The stage that follows, from 2; 0 when the cleared stage was the last.
        int nextStage = 0;
    };

    PlayOverlay() = default;
    PlayOverlay(const PlayOverlay&) = delete;
    PlayOverlay& operator=(const PlayOverlay&) = delete;

    // Filled pixels of the bar for a life out of `fullLife`: 0 to BOSS_BAR_WIDTH, rounded
    // down.
    static int bossBarLength(int life, int fullLife = BOSS_FULL_LIFE);

    void drawBossBar(BITMAP* frame, int life, int fullLife = BOSS_FULL_LIFE);
    // "STAGE CLEAR" in large letters, the final score and under it the bonus for the life
    // left and the stage that follows, centred in the field; after the last stage, "ALL
    // STAGES CLEAR", the final score, the bonus and how to leave.
    void drawStageClear(BITMAP* frame, const StageClearBanner& banner);
    // "GAME OVER" in the banner's large letters and the final score under it, placed as the
    // stage-clear banner; the game-over screen follows by itself, so no hint.
    void drawGameOver(BITMAP* frame, int score);

    // Where the game placed among the player's best, above the banner's large letters:
    // "New best!", "2nd best", ... (see placeText); nothing for 0.
    void drawPlace(BITMAP* frame, int place);
    static std::string placeText(int place);

    // Presents the finished frame of play and leaves it in the back buffer, which the next
    // frame of play paints over (see GameManager::presentWithoutClearing).
    void present();
    // Once per pause, as it begins and before anything is drawn: keeps the frame of play
    // presented last, still in `frame`, with its field rows at half brightness, as the
    // picture the pause screen shows, and the keys it names. Before the first frame of play
    // there is no picture.
    void keepShownFrame(BITMAP* frame);
    // The kept frame, "PAUSED" in large letters, the keys that end the pause and the keys of
    // play; every pixel
    // of `frame` is painted (black where there is no kept frame yet).
    void drawPaused(BITMAP* frame);

    // The banners' lettering for other screens: `text` scaled up `scale` times, each row
    // shaded from the top colour to the bottom one over a black shadow, on the mask colour.
    static OwnedBitmap largeLetters(const char* text, int scale, int topRgb, int bottomRgb);

    // The rectangle the large letters of `text` cover when drawn at `scale`, shadow included.
    static int largeTextWidth(const char* text, int scale);
    static int largeTextHeight(int scale);

  private:
    OwnedBitmap stageClearLetters;
    OwnedBitmap allClearLetters;
    OwnedBitmap gameOverLetters;
    OwnedBitmap pausedLetters;
    OwnedBitmap keptFrame;
    // The pause screen's two lines of keys, taken as the pause began (keepShownFrame).
    std::string shownHelp;
    std::string shownKeys;
    // A frame of play has been presented: the back buffer holds it until the next one.
    bool framePresented = false;

    // Large letters centred above the field's middle, "Final score: N" just below it.
    static void drawBanner(BITMAP* frame, BITMAP* letters, int score);
    // Halves the brightness of the kept frame's field rows.
    void dimKeptFrame();
};
