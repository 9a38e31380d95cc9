#pragma once

#include <memory>
#include <vector>

#include "sprites/enemy.h"

// Turns a character of the level file into an enemy, armed and with its behaviour attached.
class EnemyFactory {
  public:
    // Every enemy of the current level, in file order. The level loading fills it and the
    // play loop walks it; taking an enemy out destroys it.
    static std::vector<std::unique_ptr<Enemy>> enemyPool;

    // Script that S swirls read when they are built.
    static constexpr const char* MOVEMENT_SCRIPT = "ai/zigzagx.kai";
    // Paths the scripted swirls fly (ScriptedAttackAction): U rises 40 pixels as it comes on
    // screen, so that one placed in the fourth row flies just below the heads-up band, its
    // shots along the rows of a ship at the top edge; W weaves up and down across the field.
    static constexpr const char* SKIM_SCRIPT = "ai/skim.kai";
    static constexpr const char* WEAVE_SCRIPT = "ai/weave.kai";
    // Every script a level's enemies read, for the recording's data hash.
    static constexpr const char* SCRIPTS[] = {MOVEMENT_SCRIPT, SKIM_SCRIPT, WEAVE_SCRIPT};

    // A new enemy at (1000, 700), owned by the caller, who moves it into place:
    //   'O' asteroid, 'B' bullet head, 'S' swirl on a straight attack that fires when the
    //   player ship is ahead and level, 's' swirl that attacks and retreats, 'U' and 'W'
    //   swirls that fly their scripts (SKIM_SCRIPT, WEAVE_SCRIPT) and fire as 'S' does.
    // Null for any other character, and when the kind's flying picture is not loaded (its
    // box is measured on that sheet).
    static Enemy* getEnemy(char c);

    // Destroys every enemy in the pool and releases the pool's storage.
    static void clearPool();

  private:
    EnemyFactory() = delete;
};
