/*
 * Drives the play state either one tick at a time through the fixture's step() or as a whole
 * through run() with scripted keys, and checks what the player would see, hear and control. Frames
 * are caught by a present hook at the moment they are shown, because the shared buffer is drawn
 * over or cleared afterwards. Ticks owed, score, ship and shot pools are global, so the fixtures
 * put them in order around each test. Tests that step must load a level themselves, while run()
 * loads its own. The last fixture stands apart: it registers no pictures, to check that a game
 * lacking some refuses to start.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "playfixture.h"
#include "shell/gamestatemanager.h"
#include "shell/seams.h"
#include "states/gameoverstate.h"
#include "world/stagetable.h"

namespace {

class PlayStateTest : public PlayFixture {};

// What the last game left: a score and another level number.
class AfterAGame : public PlayFixture {
  protected:
    // The fixture calls this before it fetches the state and calls init(), so the test finds level
    // 1 and score 0 only if starting a game resets both.
    void beforeInit() override {
        GameManager::game_score = 1230;
        PlayState::currentLevel = 7;
    }
};

// A new game starts afresh whatever the last one left: level 1, no score, a ship at full
// life whose gun fires the player's shots ahead.
TEST_F(AfterAGame, ANewGameStartsAfresh) {
    EXPECT_EQ(PlayState::currentLevel, 1);
    EXPECT_EQ(GameManager::game_score, 0);
    ASSERT_NE(ship(), nullptr);
    EXPECT_EQ(ship()->getLife(), 150);
    EXPECT_TRUE(ship()->isAlive());
    state->loadLevel(1);
    // One tick with fire held is enough for a shot, as a new gun is ready at once.
    ASSERT_TRUE(step({KEY_K}));
    ASSERT_EQ(ProjectileFactory::projectilePool.size(), 1u);
    const Projectile* shot = ProjectileFactory::projectilePool[0].get();
    EXPECT_FALSE(shot->isHostile());
    EXPECT_EQ(shot->getAngle(), FIRE_ANGLE_RIGHT);
}

// The checks come after a new state has been fetched but not initialised, so they also show that
// fetching one makes no ship and registers nothing by itself.
TEST_F(PlayStateTest, DestructorEmptiesTheRegistriesAndDestroysTheShip) {
    delete state;
    // TearDown unloads the level through this pointer and then deletes it, so it must not be left
    // pointing at the object deleted above.
    state = PlayState::getInstance(); // TearDown deletes this one
    EXPECT_EQ(PlayState::ship, nullptr);
    for (BitmapKeys key : sheets::ALL_SPRITE_KEYS) {
        EXPECT_FALSE(BitmapManager::lookupBitmap(key)) << key;
    }
    EXPECT_FALSE(SoundManager::lookupSample(SFX_POWER_UP));
    EXPECT_FALSE(SoundManager::lookupMIDI(MIDI_STAGE1));
}

// A set of keys held down together for a number of ticks in a row.
struct Hold {
    TickScript::Keys keys;
    int ticks;
};

// The holds are played in order; x and y are where the ship must stand after the last of them.
struct KeyboardCase {
    const char* what;
    std::vector<Hold> holds;
    int x;
    int y;
    int startX = 0; // where the ship is put before the first tick
    int startY = 240;
};

// GoogleTest finds this by its name and argument type, and shows the text for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const KeyboardCase& c, std::ostream* out) {
    *out << c.what;
}

class Keyboard : public PlayFixture, public ::testing::WithParamInterface<KeyboardCase> {};

// The ship moves 3 pixels a tick, and a step that would reach a limit is undone whole instead of
// being cut short. Going up from 240, 73 steps lead to 21; the next would give 18, past row 20, so
// the ship stays at 21. Going down, 66 steps lead to 438, and 441 would be too far.
TEST_P(Keyboard, KeepsTheShipInsideItsBounds) {
    const KeyboardCase& c = GetParam();
    state->loadLevel(1);
    // Placed after the level is loaded and without any check of the bounds, so a case may start
    // right beside a limit.
    ship()->move(c.startX, c.startY);
    for (const Hold& hold : c.holds) {
        for (int i = 0; i < hold.ticks; ++i) {
            step(hold.keys);
        }
    }
    EXPECT_EQ(ship()->x, c.x) << c.what;
    EXPECT_EQ(ship()->y, c.y) << c.what;
}

// The leftmost x reached by moving is 3, since a step from 3 to 0 is undone, yet a ship that
// starts at 0 stays there: steps are refused, positions are not corrected. The tests are named by
// index because GoogleTest does not accept spaces in a name.
INSTANTIATE_TEST_SUITE_P(
    Bounds, Keyboard,
    ::testing::Values(
        KeyboardCase{"start", {{{}, 1}}, 0, 240},
        KeyboardCase{"left at the start stays at x 0", {{{KEY_A}, 10}}, 0, 240},
        KeyboardCase{"once moved, the leftmost x is 3", {{{KEY_D}, 10}, {{KEY_A}, 100}}, 3, 240},
        KeyboardCase{"up stops at y 21", {{{KEY_W}, 200}}, 0, 21},
        KeyboardCase{"down stops at y 438", {{{KEY_S}, 200}}, 0, 438},
        KeyboardCase{"right stops at x 588", {{{KEY_D}, 300}}, 588, 240},
        KeyboardCase{"left and right cancel", {{{KEY_D}, 30}, {{KEY_A, KEY_D}, 10}}, 90, 240},
        KeyboardCase{"up and down cancel", {{{KEY_W, KEY_S}, 10}}, 0, 240},
        KeyboardCase{"diagonal", {{{KEY_D, KEY_S}, 10}}, 30, 270},
        // A step that lands exactly on a limit is undone as well.
        KeyboardCase{"onto x 0", {{{KEY_A}, 1}}, 3, 240, 3, 240},
        KeyboardCase{"onto row 20", {{{KEY_W}, 1}}, 0, 23, 0, 23},
        KeyboardCase{"bottom onto row 480", {{{KEY_S}, 1}}, 0, 437, 0, 437},
        KeyboardCase{"right edge onto column 640", {{{KEY_D}, 1}}, 587, 240, 587, 240},
        KeyboardCase{
            "other keys do nothing", {{{KEY_LEFT, KEY_UP, KEY_ENTER, KEY_SPACE}, 10}}, 0, 240}),
    [](const auto& testInfo) { return "case" + std::to_string(testInfo.index); });

TEST_F(PlayStateTest, HoldingFireShootsWhenTheGunIsReady) {
    state->loadLevel(1);
    std::vector<int> shotsAfter;
    for (int tick = 1; tick <= 25; ++tick) {
        step({KEY_K});
        // Index 0 holds the count after tick 1, so tick 11 is found at index 10.
        shotsAfter.push_back(static_cast<int>(ProjectileFactory::projectilePool.size()));
    }
    // Fire rate 10: shots leave in ticks 1, 11 and 21 and fly on screen.
    EXPECT_EQ(shotsAfter[0], 1);
    EXPECT_EQ(shotsAfter[9], 1);
    EXPECT_EQ(shotsAfter[10], 2);
    EXPECT_EQ(shotsAfter[20], 3);
    EXPECT_EQ(shotsAfter[24], 3);
    // A new shot takes its first step in the tick it is fired, from the nose the ship's
    // last update gave the gun: the second shot left (50, 260) in tick 11.
    Projectile* second = ProjectileFactory::projectilePool[1].get();
    // Ticks 11 to 25 make 15 steps of 5 pixels, so x is 50 + 75 = 125. Entry 1 is the second shot
    // because the first is still in the pool.
    EXPECT_EQ(second->x, 50 + 15 * 5);
    EXPECT_EQ(second->y, 260);
}

TEST_F(PlayStateTest, EscapeStopsTheTickBeforeAnythingMoves) {
    state->loadLevel(1);
    const long frames = GameManager::framesPresented;
    const int bossX = boss()->x;
    // D is held along with Escape to tell the two stages of a tick apart: the ship has taken its 3
    // pixels, but nothing after the keyboard has run.
    EXPECT_FALSE(step({KEY_ESC, KEY_D}));
    EXPECT_EQ(ship()->x, 3) << "the keyboard is read first";
    EXPECT_EQ(boss()->x, bossX);
    EXPECT_EQ(state->getTickCount(), 0);
    // step() set one owed tick; a tick that is broken off does not take it.
    EXPECT_EQ(GameTimer::game_ticker, 1);
    EXPECT_EQ(GameManager::framesPresented, frames);
}

TEST_F(PlayStateTest, ATickCountsAndPresentsOneFrame) {
    state->loadLevel(1);
    const long frames = GameManager::framesPresented;
    EXPECT_TRUE(step());
    EXPECT_TRUE(step());
    EXPECT_EQ(state->getTickCount(), 2);
    // Each step() sets one owed tick and the tick played takes it, so none is left.
    EXPECT_EQ(GameTimer::game_ticker, 0);
    EXPECT_EQ(GameManager::framesPresented, frames + 2);
    EXPECT_EQ(boss()->x, 5998);
}

struct HudCase {
    int life;
    int score;
    int owed;     // ticks owed when the tick starts
    int upgrades; // power-ups the gun has taken: its name stays the same at every level
};

void PrintTo(const HudCase& c, std::ostream* out) {
    *out << "life " << c.life << ", score " << c.score << ", owed " << c.owed << ", upgrades "
         << c.upgrades;
}

// Compares a frame from a real tick with the same display drawn here by hand. The fixture's black
// backdrop makes this possible, as the picture drawn by hand starts from black too.
class HeadsUpDisplay : public PlayFixture, public ::testing::WithParamInterface<HudCase> {};

// The frame's band (rows 0 to 25) and backlog line must be exactly the display drawn alone.
TEST_P(HeadsUpDisplay, ShowsLifeWeaponScoreAndBacklog) {
    const HudCase& c = GetParam();
    state->loadLevel(1);
    ship()->setLife(c.life);
    for (int i = 0; i < c.upgrades; ++i) {
        ship()->upgradeWeapon();
    }
    GameManager::game_score = c.score;
    BITMAP* frame = create_bitmap(640, 480);
    // Copies the frame while it is being shown, so later drawing into the buffer cannot change
    // what is compared.
    Seams::setPresentHook([&](BITMAP* b) { blit(b, frame, 0, 0, 0, 0, 640, 480); });
    TickScript::releaseAll();
    // Calls tick() directly because step() would overwrite the number of owed ticks with 1.
    GameTimer::game_ticker = c.owed;
    ASSERT_TRUE(state->tick());

    const int white = makecol(255, 255, 255);
    const int black = makecol(0, 0, 0);
    BITMAP* expected = create_bitmap(640, 480);
    clear_bitmap(expected);
    textout_ex(expected, font, "Life: ", 10, 10, makecol(0, 0, 255), -1);
    // Both ends of the bar are painted: life 40 fills columns 50 to 90. Life below zero counts as
    // 0, which still leaves column 50.
    rectfill(expected, 50, 0, 50 + std::max(c.life, 0), 20, 255);
    // The text has 26 letters of 8 pixels, 208 in all, so centred on 320 it runs from 216 up to
    // 424, where the pips are measured from.
    textprintf_centre_ex(expected, font, 320, 10, white, black, "Current Weapon: %s", "Vulcan Gun");
    textprintf_centre_ex(expected, font, 560, 10, white, black, "Score: %d", c.score);
    // The gun's level: three pips from 8 pixels after the weapon text's end (x 424), filled
    // up to the level, outlined beyond it.
    for (int i = 0; i < 3; ++i) {
        const int left = 432 + 8 * i;
        // A gun without upgrades has level 1. One upgrade fills the pips at 432 and 440 and leaves
        // the one at 448 as an outline.
        if (i < 1 + c.upgrades) {
            rectfill(expected, left, 10, left + 4, 17, makecol(255, 190, 40));
        } else {
            rect(expected, left, 10, left + 4, 17, makecol(110, 80, 30));
        }
    }
    // The tick takes its own owed tick before the line is drawn, so 4 owed at the start shows as
    // "num=3" and 1 shows as "num=0".
    textprintf_centre_ex(expected, font, 320, 176, white, black, "num=%d", c.owed - 1);
    int mismatches = 0;
    for (int y = 0; y <= 25; ++y) {
        for (int x = 0; x < 640; ++x) {
            mismatches += getpixel(frame, x, y) != getpixel(expected, x, y);
        }
    }
    // The line "num=3" is 40 pixels wide around 320, so this window of 80 holds it with a margin
    // that must have stayed black.
    for (int y = 176; y < 184; ++y) {
        for (int x = 280; x < 360; ++x) {
            mismatches += getpixel(frame, x, y) != getpixel(expected, x, y);
        }
    }
    EXPECT_EQ(mismatches, 0);

    // Independent of the drawing calls: blue label at (10, 10), the bar's last column.
    EXPECT_GT(countPixels(frame, 10, 10, 49, 17, makecol(0, 0, 255)), 10);
    // With life -5 this is column 50, the single column that remains; the checks just beyond it
    // catch a bar that is one pixel too wide or too tall.
    const int barEnd = 50 + std::max(c.life, 0);
    EXPECT_EQ(getpixel(frame, barEnd, 0), 255);
    EXPECT_EQ(getpixel(frame, barEnd, 20), 255);
    EXPECT_NE(getpixel(frame, barEnd + 1, 0), 255);
    EXPECT_NE(getpixel(frame, barEnd, 21), 255);
    destroy_bitmap(expected);
    destroy_bitmap(frame);
}

// Full life with no backlog, a middling case with everything changed, and life below zero with the
// gun fully upgraded.
INSTANTIATE_TEST_SUITE_P(Values, HeadsUpDisplay,
                         ::testing::Values(HudCase{150, 0, 1, 0}, HudCase{40, 1230, 4, 1},
                                           HudCase{-5, 10, 1, 2}));

// run() with scripted ticks. Each frame records whether the game-over screen was on top.
class PlayRun : public PlayFixture {
  protected:
    struct Frame {
        bool gameOver;
        int life;
    };

    // Plays a whole game and returns a record for every frame shown. The function gets the tick
    // number, counted from 0, and must end the game at some point, as run() does not return
    // before.
    std::vector<Frame> runWith(std::function<TickScript::Keys(int)> keys) {
        std::vector<Frame> frames;
        TickScript script(std::move(keys));
        Seams::setPresentHook([&](BITMAP*) {
            // The stack is checked first because it may be empty during play, when there is no
            // current state to ask for.
            const bool over = !GameStateManager::isEmpty() &&
                              dynamic_cast<GameOverState*>(GameStateManager::getCurrentState());
            frames.push_back({over, PlayState::ship->getLife()});
        });
        state->run();
        return frames;
    }

    static int count(const std::vector<Frame>& frames, bool gameOver) {
        int n = 0;
        for (const Frame& f : frames) {
            n += f.gameOver == gameOver;
        }
        return n;
    }
};

// Ticks 0 to 4 show a frame; the tick that reads Escape shows none. The level's boss and power-ups
// must be gone when run() returns, and its song started and stopped once.
TEST_F(PlayRun, StartsTheLevelSongAndUnloadsOnEscape) {
    std::vector<Frame> frames = runWith([](int tick) -> TickScript::Keys {
        return tick < 5 ? TickScript::Keys{} : TickScript::Keys{KEY_ESC};
    });
    EXPECT_EQ(frames.size(), 5u);
    EXPECT_EQ(Audio::record().midiStarted, 1);
    EXPECT_EQ(Audio::record().lastMidi, stageSong);
    EXPECT_EQ(Audio::record().midiStopped, 1);
    EXPECT_EQ(state->getBoss(), nullptr);
    EXPECT_TRUE(PowerUp::powerUpPool.empty());
    EXPECT_TRUE(Seams::messagesShown().empty());
}

TEST_F(PlayRun, EscapeEndsPlayInTheMiddleOfABacklog) {
    int waits = 0;
    Seams::setWaitHook([&] {
        ++waits;
        // The loop starts with nothing owed and so waits once; this hands it five ticks in one go.
        GameTimer::game_ticker = 5;
    });
    int frames = 0;
    Seams::setPresentHook([&](BITMAP*) {
        if (++frames == 3) {
            // Pressed while the third frame is being shown, so the fourth tick reads it and stops
            // without taking its owed tick: 5 - 3 leaves 2. A loop that looked at Escape only
            // between waits would show five frames.
            key[KEY_ESC] = 1;
        }
    });
    state->run();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(GameTimer::game_ticker, 2) << "the rest is left to the title menu";
}

// Play presents without clearing the buffer (the backdrop paints every pixel of the next
// frame): the screens after it must still start from black, both the title after Escape
// and the game-over screen, whose first frame shows nothing of the heads-up band.
TEST_F(PlayRun, TheTitleAfterEscapeStartsFromBlack) {
    runWith([](int tick) -> TickScript::Keys {
        return tick < 5 ? TickScript::Keys{} : TickScript::Keys{KEY_ESC};
    });
    // Colour 0 must cover the whole buffer, so even one pixel left from play fails the test.
    EXPECT_EQ(countPixels(GameManager::buffer, 0, 0, 639, 479, 0), 640 * 480) << "after Escape";
}

TEST_F(PlayRun, TheGameOverScreenStartsFromBlack) {
    ship()->setLife(0);
    // Not a possible count, so a measurement that was never made cannot pass for a black band.
    int bandPixels = -1;
    bool shown = false;
    TickScript script([&](int tick) -> TickScript::Keys {
        if (tick > 500) {
            return {KEY_ESC}; // a way out if the screen never comes
        }
        // The ship without life is destroyed in the first tick; the buffer play leaves
        // behind holds the last of the frames until the screen comes.
        return shown ? TickScript::Keys{KEY_A} : TickScript::Keys{};
    });
    Seams::setPresentHook([&](BITMAP* frame) {
        // The first frame shown with a state on the stack is the one to measure; later ones are
        // ignored.
        if (!shown && !GameStateManager::isEmpty()) {
            shown = true;
            // The band has 640 * 26 = 16640 pixels; what is left after taking away the black ones
            // was painted by something.
            bandPixels = 640 * 26 - countPixels(frame, 0, 0, 639, 25, 0);
        }
    });
    state->run();
    ASSERT_TRUE(shown);
    EXPECT_EQ(bandPixels, 0) << "the game-over screen shows the last frame of play";
}

TEST_F(PlayRun, PlayGoesOnWithLifeLeft) {
    // The smallest life that is not yet the end: all 50 frames must be play, with no game-over
    // screen among them.
    ship()->setLife(1);
    std::vector<Frame> frames = runWith([](int tick) -> TickScript::Keys {
        return tick < 50 ? TickScript::Keys{} : TickScript::Keys{KEY_ESC};
    });
    EXPECT_EQ(count(frames, false), 50);
    EXPECT_EQ(count(frames, true), 0);
}

// No stand-in pictures here: init() finds only what the folder holds.
class MissingPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const Stage& stage : StageTable::all()) {
            // The songs are there so that the message can be about pictures alone.
            dir.write(stage.song, SILENT_SONG);
            dir.write(stage.bossSong, SILENT_SONG);
        }
        cwd = std::make_unique<ScopedWorkingDir>(dir.path);
        Seams::clearMessages();
        Audio::resetRecord();
    }
    void TearDown() override {
        Seams::setPresentHook(nullptr);
        levelfixture::releaseEverything();
        cwd.reset();
        Seams::clearMessages();
        Audio::resetRecord();
    }
    TempDir dir;
    std::unique_ptr<ScopedWorkingDir> cwd;
};

TEST_F(MissingPictures, AreNamedInOneMessageAndTheGameDoesNotStart) {
    struct Row {
        const char* what;
        std::vector<BitmapKeys> missing;
        // The stages (from 1) whose backdrop is in the folder.
        std::vector<int> backdrops;
        // Left empty for the row without any sheets, whose long list is put together in the loop.
        std::string message;
    };
    const std::string prefix = "Korvash cannot start the game: missing picture files: ";
    const std::string allBackdrops = "graphics/bg.bmp, graphics/bg_02.bmp, graphics/bg_03.bmp";
    const Row rows[] = {
        {"ship and backdrops", {BMP_SHIP}, {}, prefix + "graphics/kv.bmp, " + allBackdrops},
        {"backdrops only", {}, {}, prefix + allBackdrops},
        {"a later stage's backdrop", {}, {1, 2}, prefix + "graphics/bg_03.bmp"},
        {"two sheets",
         {BMP_SPACE_JUNKS, BMP_HOSTILE_VULCAN},
         {1, 2, 3},
         prefix + "graphics/hostile_vulcan.bmp, graphics/spacejunks.bmp"},
        {"everything", {}, {}, ""},
    };
    for (const Row& row : rows) {
        // Removes the backdrops written for the row before, which would otherwise count as
        // present.
        std::filesystem::remove_all(dir.path / "graphics");
        std::string expected = row.message;
        if (expected.empty()) {
            expected = prefix +
                       "graphics/kv.bmp, graphics/vulcan.bmp, graphics/hostile_vulcan.bmp, "
                       "graphics/beam.bmp, "
                       "graphics/asteroid_flying.bmp, graphics/asteroid_hit.bmp, "
                       "graphics/asteroid_destroyed.bmp, graphics/bullet_head_flying.bmp, "
                       "graphics/bullet_head_hit.bmp, graphics/explosion.bmp, "
                       "graphics/swirl_flying.bmp, graphics/swirl_hit.bmp, "
                       "graphics/boss1_normal.bmp, graphics/boss1_hit.bmp, "
                       "graphics/boss1_dying.bmp, graphics/power_up.bmp, "
                       "graphics/spacejunks.bmp, " +
                       allBackdrops;
        } else {
            levelfixture::registerSheets();
            // Starting from a full set, takes away this row's sheets. The message names files in
            // an order of its own: the junk sheet is removed first but named last.
            for (BitmapKeys key : row.missing) {
                BitmapManager::removeBitmap(key);
            }
        }
        std::filesystem::create_directories(dir.path / "graphics");
        for (int stage : row.backdrops) {
            BITMAP* tile =
                create_bitmap(PlayState::BACKGROUND_MIN_WIDTH, PlayState::BACKGROUND_MIN_HEIGHT);
            clear_bitmap(tile);
            // Stages are counted from 1 in the rows and from 0 in the table.
            const std::string file = (dir.path / StageTable::STAGES[stage - 1].backdrop).string();
            save_bitmap(file.c_str(), tile, nullptr);
            destroy_bitmap(tile);
        }
        PlayState* state = PlayState::getInstance();
        state->init();
        const long frames = GameManager::framesPresented;
        state->run();
        // Compared as a whole list, so a second message from init() or run() would fail as well.
        EXPECT_EQ(Seams::messagesShown(), (std::vector<std::string>{expected})) << row.what;
        EXPECT_EQ(GameManager::framesPresented, frames) << row.what;
        EXPECT_EQ(Audio::record().midiStarted, 0) << row.what;
        EXPECT_EQ(state->getBoss(), nullptr) << row.what;
        // Holds even in the rows where the first stage's backdrop file exists: a game that does
        // not start leaves no background registered.
        EXPECT_FALSE(BitmapManager::lookupBitmap(BMP_BACKGROUND)) << row.what;
        // This fixture keeps no state of its own, so every row deletes the one it made and clears
        // registries and messages for the next.
        delete state;
        levelfixture::releaseEverything();
        Seams::clearMessages();
    }
}

} // namespace
