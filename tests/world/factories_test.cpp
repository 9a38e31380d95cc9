/*
 * Checks which characters the enemy and prop factories answer to, the values each sprite starts
 * with, and what comes back when a picture or a script is not to be had. The tests call getEnemy
 * and getProp directly and hold the result in a unique_ptr, so they own it and the pools play no
 * part. The factories depend on shared static state: the bitmap registry, PlayState::ship and the
 * working directory that scripts are read from. The fixture sets up the sheets and clears the ship
 * and the messages around each test, and a test changes only the part it is about.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "levelfixture.h"
#include "shell/seams.h"
#include "sprites/ship.h"
#include "world/linereader.h"
#include "world/movementgenerator.h"

namespace {

using levelfixture::kindOf;

class FactoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        levelfixture::registerSheets();
        Seams::clearMessages();
        PlayState::ship = nullptr;
    }
    void TearDown() override {
        // A test may have pointed this at a Ship on its own stack and then left early through a
        // failed ASSERT, skipping its own reset. Clearing it here keeps a dangling pointer from
        // reaching the next test.
        PlayState::ship = nullptr;
        levelfixture::releaseEverything();
        Seams::clearMessages();
    }
};

struct EnemyCase {
    char c;
    // What kindOf reports for the built enemy. It differs from c for 'U' and 'W', which both
    // report '~'; the test of their scripts is what tells those two apart.
    char kind;
    int speed;
    int life;
    int fireRate;    // swirls only
    int weaponLevel; // swirls only
};

TEST_F(FactoryTest, EnemiesAreBuiltAsTheirCharacterSays) {
    const EnemyCase cases[] = {
        {'O', 'O', 2, 50, 0, 0}, {'B', 'B', 2, 25, 0, 0},  {'S', 'S', 1, 30, 50, 2},
        {'s', 's', 1, 1, 30, 1}, {'U', '~', 1, 30, 50, 2}, {'W', '~', 1, 30, 50, 2},
    };
    for (const EnemyCase& c : cases) {
        std::unique_ptr<Enemy> enemy(EnemyFactory::getEnemy(c.c));
        // ASSERT rather than EXPECT, because the lines below dereference the enemy. A null ends
        // the whole test, not just this row.
        ASSERT_NE(enemy, nullptr) << c.c;
        EXPECT_EQ(kindOf(enemy.get()), c.kind) << c.c;
        EXPECT_EQ(enemy->x, 1000) << c.c;
        EXPECT_EQ(enemy->y, 700) << c.c;
        // One frame of the four-frame flying sheet (stand-in frames are 8 x 6).
        EXPECT_EQ(enemy->getWidth(), sheets::FRAME_WIDTH) << c.c;
        EXPECT_EQ(enemy->getHeight(), sheets::FRAME_HEIGHT) << c.c;
        EXPECT_EQ(enemy->getSpeed(), c.speed) << c.c;
        EXPECT_EQ(enemy->getLife(), c.life) << c.c;
        EXPECT_TRUE(enemy->isAlive()) << c.c;
        EXPECT_FALSE(enemy->isRecovering()) << c.c;
        // Only swirls carry a gun and an action here. For 'O' and 'B' the zeros in the last two
        // columns are never compared; having no action is checked instead.
        if (auto* swirl = dynamic_cast<Swirl*>(enemy.get())) {
            Weapon* gun = swirl->getCurrentWeapon();
            ASSERT_NE(gun, nullptr) << c.c;
            EXPECT_EQ(gun->getFireRate(), c.fireRate) << c.c;
            EXPECT_EQ(gun->getWeaponLevel(), c.weaponLevel) << c.c;
            EXPECT_TRUE(gun->isHostile()) << c.c;
        } else {
            EXPECT_EQ(enemy->getAction(), nullptr) << c.c;
        }
    }
}

TEST_F(FactoryTest, OtherCharactersMakeNoEnemy) {
    // Letter case matters: 'O' and 'B' are enemies but 'o' and 'b' are not. The power-up letter
    // and the two prop letters must be refused as well, since they belong to other makers.
    for (char c : std::string("obpPJj x#\t0")) {
        EXPECT_EQ(EnemyFactory::getEnemy(c), nullptr) << "'" << c << "'";
    }
}

TEST_F(FactoryTest, StraightAttackSwirlsAimAtTheShipOfTheMomentWithTheirOwnBuffer) {
    Ship ship(0, 240, 50, 40, 3, 15, 1000, STATUS_ALIVE, 150);
    PlayState::ship = &ship;
    std::unique_ptr<Enemy> first(EnemyFactory::getEnemy('S'));
    std::unique_ptr<Enemy> second(EnemyFactory::getEnemy('S'));
    // Cleared before the checks on purpose: the targets below must still be &ship, so each action
    // has to take the ship when its enemy is built and not look it up later.
    PlayState::ship = nullptr;

    auto* a = dynamic_cast<PredefinedAttackAction*>(first->getAction());
    auto* b = dynamic_cast<PredefinedAttackAction*>(second->getAction());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getOwner(), first.get());
    EXPECT_EQ(a->getTarget(), &ship);
    EXPECT_EQ(b->getTarget(), &ship);
    ASSERT_NE(a->getMovement(), nullptr);
    // Two swirls sharing one movement would disturb each other, so both the actions and their
    // movements must be distinct objects.
    EXPECT_NE(a->getMovement(), b->getMovement());
}

TEST_F(FactoryTest, AttackRetreatSwirlsRunTheirOwnBehaviour) {
    // PlayState::ship is still null from SetUp, so this also shows that the swirl can be built
    // with no ship to aim at.
    std::unique_ptr<Enemy> swirl(EnemyFactory::getEnemy('s'));
    auto* action = dynamic_cast<AttackRetreatAction*>(swirl->getAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getOwner(), swirl.get());
}

TEST_F(FactoryTest, EachStraightAttackSwirlReadsTheScriptAndIsBuiltWithoutIt) {
    TempDir empty;
    // Declared after the folder, so it is destroyed first and the working directory is left before
    // the folder object goes.
    ScopedWorkingDir cwd(empty.path);
    std::unique_ptr<Enemy> first(EnemyFactory::getEnemy('S'));
    std::unique_ptr<Enemy> second(EnemyFactory::getEnemy('S'));
    EXPECT_EQ(kindOf(first.get()), 'S');
    EXPECT_EQ(kindOf(second.get()), 'S');
    const std::string expected = "COULD NOT CREATE MOVEMENT!: No such file or directory";
    // Two swirls give two messages: the script is looked for at each build, and a failure is not
    // remembered from the first.
    EXPECT_EQ(Seams::messagesShown(), (std::vector<std::string>{expected, expected}));
}

// Each scripted kind flies the steps of its own script, read from the game folder, and aims
// at the ship of the moment.
TEST_F(FactoryTest, ScriptedSwirlsFlyTheirOwnScripts) {
    Ship ship(0, 240, 50, 40, 3, 15, 1000, STATUS_ALIVE, 150);
    PlayState::ship = &ship;
    for (const auto& [c, file] :
         {std::pair{'U', EnemyFactory::SKIM_SCRIPT}, std::pair{'W', EnemyFactory::WEAVE_SCRIPT}}) {
        std::unique_ptr<Enemy> swirl(EnemyFactory::getEnemy(c));
        auto* action = dynamic_cast<ScriptedAttackAction*>(swirl->getAction());
        ASSERT_NE(action, nullptr) << c;
        EXPECT_EQ(action->getTarget(), &ship) << c;
        std::string openFailure;
        PACKFILE* script = openTextFile(file, openFailure);
        ASSERT_NE(script, nullptr) << file;
        // The script is read here with the game's own reader instead of being spelled out, so
        // editing a script does not break the test.
        const MovementGenerator::Movement expected =
            MovementGenerator::generateMovementFromFile(script, openFailure);
        pack_fclose(script);
        // Without this check a script that yielded no steps would match a swirl that had none, and
        // the comparison below would pass while proving nothing.
        EXPECT_FALSE(expected.empty()) << file;
        EXPECT_EQ(action->getSteps(), expected) << c;
    }
    PlayState::ship = nullptr;
    EXPECT_TRUE(Seams::messagesShown().empty());
}

// Without its script a scripted swirl is still built, says so, and flies straight.
TEST_F(FactoryTest, AScriptedSwirlWithoutItsScriptFliesStraight) {
    TempDir empty;
    ScopedWorkingDir cwd(empty.path);
    std::unique_ptr<Enemy> swirl(EnemyFactory::getEnemy('U'));
    auto* action = dynamic_cast<ScriptedAttackAction*>(swirl->getAction());
    ASSERT_NE(action, nullptr);
    // The action exists but has no steps, which is how a swirl that lost its script differs from
    // one that was never built.
    EXPECT_TRUE(action->getSteps().empty());
    EXPECT_EQ(Seams::messagesShown(),
              std::vector<std::string>{"COULD NOT CREATE MOVEMENT!: No such file or directory"});
}

TEST_F(FactoryTest, NoEnemyWithoutItsFlyingPicture) {
    // One missing picture stops all four swirl characters, while the asteroid is unaffected.
    // Unlike a missing script, it is not reported with a message.
    BitmapManager::removeBitmap(BMP_SWIRL_FLYING);
    EXPECT_EQ(EnemyFactory::getEnemy('S'), nullptr);
    EXPECT_EQ(EnemyFactory::getEnemy('s'), nullptr);
    EXPECT_EQ(EnemyFactory::getEnemy('U'), nullptr);
    EXPECT_EQ(EnemyFactory::getEnemy('W'), nullptr);
    std::unique_ptr<Enemy> asteroid(EnemyFactory::getEnemy('O'));
    EXPECT_NE(asteroid, nullptr);
    EXPECT_TRUE(Seams::messagesShown().empty());
}

struct PropCase {
    char c;
    int width;
    // The slices touch: 'J' covers columns 0 to 37, so 'j' starts at 38 and ends at 72.
    int sheetX; // left column of the slice on the sheet
};

TEST_F(FactoryTest, PropsAreCutSideBySideFromTheJunkSheet) {
    for (const PropCase& c : {PropCase{'J', 38, 0}, PropCase{'j', 35, 38}}) {
        std::unique_ptr<BackgroundProp> prop(PropFactory::getProp(c.c));
        ASSERT_NE(prop, nullptr) << c.c;
        EXPECT_EQ(prop->x, 0) << c.c;
        EXPECT_EQ(prop->y, 0) << c.c;
        EXPECT_EQ(prop->getWidth(), c.width) << c.c;
        EXPECT_EQ(prop->getHeight(), 35) << c.c;
        EXPECT_EQ(prop->getSpeed(), 1) << c.c;
        ASSERT_NE(prop->bitmap, nullptr) << c.c;
        EXPECT_EQ(prop->bitmap->w, c.width) << c.c;
        // Sheet colours depend on the column, so the two opposite corners prove where the slice
        // was cut. For 'j', pixel 0 must have the colour of column 38 and pixel 34 that of 38 + 35
        // - 1 = 72.
        EXPECT_EQ(getpixel(prop->bitmap, 0, 0), levelfixture::junkColour(c.sheetX)) << c.c;
        EXPECT_EQ(getpixel(prop->bitmap, c.width - 1, 34),
                  levelfixture::junkColour(c.sheetX + c.width - 1))
            << c.c;
    }
    // Deleting the props left the sheet in the registry, whole.
    ASSERT_NE(BitmapManager::getBitmap(BMP_SPACE_JUNKS), nullptr);
    EXPECT_EQ(getpixel(BitmapManager::getBitmap(BMP_SPACE_JUNKS), 72, 34),
              levelfixture::junkColour(72));
}

TEST_F(FactoryTest, OtherCharactersMakeNoProp) {
    for (char c : std::string(" PpOoSsBx#")) {
        EXPECT_EQ(PropFactory::getProp(c), nullptr) << "'" << c << "'";
    }
}

TEST_F(FactoryTest, SmallJunkSheetGivesShortenedPiecesOrNone) {
    // A slice is cut down to what the sheet still holds. At width 50, 'J' takes 38 columns and
    // leaves 12 for 'j'; at width 30, 'J' gets 30 and 'j' would begin at column 38, past the edge,
    // so there is none. Height is limited likewise, 20 instead of 35 in the last row.
    struct Row {
        int sheetWidth;
        int sheetHeight;
        int wideWidth;   // 'J', 0 for none
        int narrowWidth; // 'j', 0 for none
        int height;
    };
    const Row rows[] = {
        {73, 35, 38, 35, 35},
        {50, 35, 38, 12, 35},
        {30, 20, 30, 0, 20},
    };
    for (const Row& row : rows) {
        // The props of the previous row are already gone, as their unique_ptrs end with the loop
        // body, so no sprite is alive while the sheet is exchanged.
        BitmapManager::removeBitmap(BMP_SPACE_JUNKS);
        BitmapManager::addBitmap(BMP_SPACE_JUNKS,
                                 levelfixture::makeJunkSheet(row.sheetWidth, row.sheetHeight));
        std::unique_ptr<BackgroundProp> wide(PropFactory::getProp('J'));
        std::unique_ptr<BackgroundProp> narrow(PropFactory::getProp('j'));
        ASSERT_NE(wide, nullptr) << row.sheetWidth;
        EXPECT_EQ(wide->getWidth(), row.wideWidth) << row.sheetWidth;
        EXPECT_EQ(wide->getHeight(), row.height) << row.sheetWidth;
        if (row.narrowWidth == 0) {
            EXPECT_EQ(narrow, nullptr) << row.sheetWidth;
        } else {
            ASSERT_NE(narrow, nullptr) << row.sheetWidth;
            EXPECT_EQ(narrow->getWidth(), row.narrowWidth) << row.sheetWidth;
        }
    }
    BitmapManager::removeBitmap(BMP_SPACE_JUNKS);
    EXPECT_EQ(PropFactory::getProp('J'), nullptr);
}

} // namespace
