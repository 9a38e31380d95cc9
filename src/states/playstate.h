#pragma once

#include <allegro.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/gamestate.h"
#include "sprites/boss.h"
#include "sprites/gamebackground.h"
#include "states/hudband.h"
#include "states/playevents.h"
#include "states/playoverlay.h"
#include "world/enemygrid.h"

class Enemy;
class Projectile;
class Ship;

// One game, from Start to Escape (or to the game-over screen). init() loads the game's
// pictures, sounds and songs and builds the ship; run() loads the level and plays it at 100
// ticks a second; the destructor empties the registries and destroys the ship.
class PlayState : public GameState {
  public:
    // The player's ship while a game exists, null otherwise. The level's behaviours aim at it.
    static Ship* ship;
    // The stage being played, from 1 (a row of StageTable); init() sets it to the first
    // stage of the game (1, see startAtStage).
    static int32_t currentLevel;
    // Smallest background tile, one grid cell: the backdrop is tiled anew every tick, and a
    // tile of a pixel or two would take hundreds of thousands of copies a tick.
    static constexpr int BACKGROUND_MIN_WIDTH = 32;
    static constexpr int BACKGROUND_MIN_HEIGHT = 24;
    // Longest lines of the two grid files; characters past them are ignored.
    static constexpr int LEVEL_LINE_LIMIT = 511;
    static constexpr int PROPS_LINE_LIMIT = 254;
    // Ticks of play from the one that destroys the ship to the one after which the game-over
    // screen is entered: two seconds, the explosion and a moment on the final score.
    static constexpr int GAME_OVER_DELAY = 200;
    // Ticks of play from the one that clears a stage (the banner and the fanfare) to the one
    // after which the next stage begins: five seconds, the length of the fanfare.
    static constexpr int NEXT_STAGE_DELAY = 500;
    // Ticks from the one that clears the last stage to the one after which the closing
    // credits begin: "ALL STAGES CLEAR" and the final score for eight seconds.
    static constexpr int ENDING_DELAY = 800;
    // Points for each point of life the ship has left when it clears a stage.
    static constexpr int LIFE_BONUS_PER_POINT = 10;
    // The ship's full life: a new game starts with it, and a stage cleared gives back half
    // the life the ship has lost (rounded down) as the next one begins.
    static constexpr int SHIP_LIFE = 150;

    static PlayState* getInstance();

    PlayState() = default;
    // Empties the bitmap, sample and song registries, then destroys the ship.
    ~PlayState() override;

    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    void init() override;
    void pause() override {}
    // Plays the level until Escape, until the game-over screen returns, or until the window
    // is closed. When a picture the game needs did not load, says which ones and returns
    // without playing.
    void run() override;
    void update() override {}
    void clean() override {}

    // One tick of play: keyboard, updates, the collision rules, drawing, the heads-up
    // display and the overlays below it, then the frame is presented. Returns false when
    // play is over: Escape was held (the tick then stops before updating or drawing
    // anything), or the ship was destroyed GAME_OVER_DELAY ticks ago and the game-over
    // screen has been shown, or the last stage was cleared ENDING_DELAY ticks ago and the
    // closing credits have been shown.
    //
    // The stage is cleared in the tick that ends with the boss dead and the ship not
    // destroyed: the life bonus is added to the score, the banner shows and the fanfare
    // plays while everything else plays on. NEXT_STAGE_DELAY ticks later the next stage is
    // built in its place (see beginNextStage); after the last stage "ALL STAGES CLEAR"
    // shows instead, and then the credits.
    //
    // The ship is destroyed in the tick in which a hit takes its life to 0 or below: from
    // then on it takes no keys, explodes and is gone, the song stops, and "GAME OVER" with the
    // final score shows over the field while everything else plays on.
    //
    // A press of P (or the window losing the focus) pauses instead: every call while paused
    // takes its keys and one owed tick, shows the dimmed last frame and changes nothing
    // else, until the next press of P. The call that resumes plays a tick and drops the
    // ticks owed beyond it.
    bool tick();

    // Builds stage `level` from its row of StageTable (a number no stage has does nothing):
    // the enemies, power-ups and props from the level files, the background, the level's
    // song and the boss with its behaviour and strength.
    void loadLevel(int level);
    // Reads a level file to its end into PowerUp::powerUpPool and EnemyFactory::enemyPool. A
    // null file (the open failed) is reported with `openFailure`, the reason openTextFile
    // gave, and places nothing.
    void createLevel(PACKFILE* file, const std::string& openFailure);
    // Reads a props file to its end into PropFactory::propPool; a null file is reported with
    // `openFailure`.
    void createProps(PACKFILE* file, const std::string& openFailure);
    // Stops the music and deletes everything loadLevel built, emptying the four pools; a
    // number no stage has does nothing.
    void unloadLevel(int level);
    // The stage change, at the end of the tick NEXT_STAGE_DELAY ticks after a stage other
    // than the last was cleared: the cleared stage is taken down and the next one built and
    // its song started. Score and gun level carry over; the ship gets back half the life it
    // has lost, returns to its start place and is protected as at the start of a game.
    void beginNextStage();

    // Fills (left, top)-(left + length, bottom) with colour value 255; a negative length
    // draws the first column only.
    void drawLifeBar(int left, int top, int length, int bottom, BITMAP* bitmap);

    // The picture files the game needs that do not load, in the order init() loads them,
    // then every stage's backdrop. Call after init().
    std::vector<std::string> missingPictures() const;

    // The stage init() starts the game at, 1 unless set: the player always starts at 1;
    // measurements and tests start at a later stage with a fresh ship.
    void startAtStage(int stage) { firstStage = stage; }

    // Marks the game as a recording played back; its announcements say so (see PlayEvents).
    void setReplay(bool isReplay) { replay = isReplay; }

    GameBackground* getBackground() const { return background.get(); }
    Boss* getBoss() const { return boss.get(); }
    MIDI* getLevelMusic() const { return levelMusic; }
    int getBossStartX() const { return bossStartX; }
    int getTickCount() const { return tickCount; }
    bool isPaused() const { return paused; }
    // The boss has died with the ship not destroyed: the banner shows and the fanfare played.
    bool isStageCleared() const { return stageCleared; }
    // The last stage has been cleared: the game is won, whatever comes after.
    bool isGameCleared() const { return gameCleared; }
    // The bonus the last stage cleared gave for the life left, 0 before.
    int getLifeBonus() const { return lifeBonus; }
    // The boss's life at its full strength in this stage: its bar is measured against it.
    int getBossFullLife() const { return bossFullLife; }
    // Ticks of play since the game began, over every stage (getTickCount() counts the
    // stage's).
    int getPlayedTicks() const { return playedTicks; }
    // The tick (counted as getTickCount() counts them, from 0) that destroyed the ship, or -1.
    int getShipDestroyedTick() const { return shipDestroyedTick; }

  protected:
    // Step 4 of a tick: the backdrop into the back buffer, over every pixel of the last
    // frame (cleared first when the tiles do not cover it).
    virtual void backgroundStep();
    // The enemy a player's shot hits in the projectile step, or null: asked of the enemy grid.
    virtual Enemy* enemyHitBy(Projectile* shot);
    // The heads-up display into the back buffer, from the bitmaps the band keeps.
    virtual void drawHeadsUpDisplay();
    // What the heads-up display shows now.
    HudValues hudValues() const;

  private:
    // How the game stands as run() returns, for its announcement.
    PlayEvents::GameEnd gameEnd() const;
    void readKeyboard();
    void powerUpStep();
    void enemyStep();
    void projectileStep();
    void bossContact();
    // The hit of this tick that left the ship without life destroys it.
    void shipDestructionStep();
    // Whether anything can hurt the ship now: neither destroyed nor recovering from a hit.
    bool shipCanBeHit() const;
    // Takes the pause key's press and a loss of focus; true while this call is paused.
    bool pauseStep();
    void stageClearStep();
    // After the banner: the next stage, or the credits after the last. False when play is
    // over.
    bool afterStageClear();
    void drawOverlays();

    // The level's own: built by loadLevel, gone with unloadLevel.
    std::unique_ptr<GameBackground> background;
    MIDI* levelMusic = nullptr;
    std::unique_ptr<Boss> boss;
    int bossStartX = 0;
    int tickCount = 0;
    int bossFullLife = 0;
    // The backdrop picture registered under BMP_BACKGROUND, empty before the first stage.
    std::string backdropFile;

    PlayOverlay overlay;
    HudBand hud;
    bool paused = false;
    bool pauseKeyHeld = false; // in the previous call, for the press to act once
    bool stageCleared = false;
    bool gameCleared = false;
    // The tick (counted as tickCount) that cleared the stage, and the bonus it gave.
    int stageClearedTick = -1;
    int lifeBonus = 0;
    int playedTicks = 0;
    int firstStage = 1;
    int shipDestroyedTick = -1;
    bool replay = false;
    // Finds the enemy a player's shot hits without asking the whole pool.
    EnemyGrid enemyGrid;
};
