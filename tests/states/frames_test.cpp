// The title menu and a stretch of play on the real content, drawn the first way (every
// picture masked, the background through its scroll buffer, the title presented every tick,
// the heads-up display painted every tick, every shot asking the whole enemy pool) and the
// cheap way: the screen shows the same pixels after every tick, and the game ends in the same
// state.
#include <allegro.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "shell/gamestatemanager.h"
#include "shell/message.h"
#include "shell/picture.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "states/titlestate.h"
#include "support/tickscript.h"
#include "weapons/projectilefactory.h"
#include "world/enemyfactory.h"
#include "world/enemygrid.h"
#include "world/gamerandom.h"

namespace {

// What the screen shows: the last frame presented. Every frame is kept as a 64-bit digest of
// all its pixels; every CHECKPOINT-th tick the screen is also kept whole.
class Screen {
  public:
    static constexpr int CHECKPOINT = 50;

    Screen() : shown(create_bitmap(640, 480)) { clear_bitmap(shown); }
    ~Screen() {
        destroy_bitmap(shown);
        for (BITMAP* copy : copies) {
            destroy_bitmap(copy);
        }
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void present(BITMAP* frame) { blit(frame, shown, 0, 0, 0, 0, 640, 480); }

    // Called once a tick has ended.
    void endOfTick() {
        uint64_t digest = 14695981039346656037ull;
        for (int y = 0; y < shown->h; ++y) {
            const auto* bytes = static_cast<const unsigned char*>(shown->line[y]);
            for (int i = 0; i < shown->w * 2; ++i) {
                digest = (digest ^ bytes[i]) * 1099511628211ull;
            }
        }
        if (digests.size() % CHECKPOINT == 0) {
            BITMAP* copy = create_bitmap(640, 480);
            blit(shown, copy, 0, 0, 0, 0, 640, 480);
            copies.push_back(copy);
        }
        digests.push_back(digest);
    }

    std::vector<uint64_t> digests;
    std::vector<BITMAP*> copies;

  private:
    BITMAP* shown;
};

// The state of a game that the two ways must share.
struct Outcome {
    int score;
    int life;
    int bossLife;
    std::vector<int> enemies; // x, y and status of each, in pool order
    size_t shots;
    bool operator==(const Outcome&) const = default;
};

void expectSameScreens(const Screen& first, const Screen& cheap) {
    ASSERT_EQ(first.digests.size(), cheap.digests.size());
    for (size_t tick = 0; tick < first.digests.size(); ++tick) {
        ASSERT_EQ(first.digests[tick], cheap.digests[tick]) << "after tick " << tick;
    }
    ASSERT_EQ(first.copies.size(), cheap.copies.size());
    for (size_t i = 0; i < first.copies.size(); ++i) {
        for (int y = 0; y < 480; ++y) {
            ASSERT_EQ(std::memcmp(first.copies[i]->line[y], cheap.copies[i]->line[y], 640 * 2), 0)
                << "after tick " << i * Screen::CHECKPOINT << ", row " << y;
        }
    }
}

class FramesTest : public ::testing::Test {
  protected:
    void SetUp() override { Message::clear(); }
    void TearDown() override {
        Picture::referenceDrawing = false;
        EnemyGrid::askWholePool = false;
        GameManager::setPresentHook(nullptr);
    }
};

// Walks the menu down and up with pauses between, then quits.
void playTitle(bool firstWay, Screen& screen) {
    Picture::referenceDrawing = firstWay;
    TitleState title;
    title.init();
    TickScript script([&](int tick) -> TickScript::Keys {
        if (tick > 0) {
            screen.endOfTick();
        }
        static const std::vector<TickScript::Keys> moves = {
            {}, {KEY_DOWN}, {}, {KEY_DOWN}, {}, {KEY_UP}, {}, {KEY_DOWN}, {KEY_DOWN}};
        const int phase = tick / 20;
        if (phase < static_cast<int>(moves.size())) {
            return moves[phase];
        }
        return {KEY_ENTER};
    });
    GameManager::setPresentHook([&](BITMAP* frame) { screen.present(frame); });
    title.run();
    screen.endOfTick();
    GameManager::setPresentHook(nullptr);
}

TEST_F(FramesTest, TitleMenuShowsTheSamePixels) {
    Screen first;
    Screen cheap;
    playTitle(true, first);
    playTitle(false, cheap);
    EXPECT_GT(first.digests.size(), 180u);
    expectSameScreens(first, cheap);
}

// The pilot fires all the time and sweeps up and down; at tick 150 the boss is brought to
// the screen's right edge, so the stretch holds the level's enemies, the power-ups, the boss's
// arrival and its bursts. Left and right are held together: that keeps a ship without life
// playing.
Outcome playStretch(bool firstWay, Screen& screen) {
    Picture::referenceDrawing = firstWay;
    EnemyGrid::askWholePool = firstWay;
    GameRandom::restart(0);
    PlayState* play = PlayState::getInstance();
    play->init();
    play->loadLevel(PlayState::currentLevel);
    GameManager::setPresentHook([&](BITMAP* frame) { screen.present(frame); });
    for (int tick = 0; tick < 700; ++tick) {
        if (tick == 150) {
            play->getBoss()->move(620, 200);
        }
        TickScript::releaseAll();
        for (int k : {KEY_K, KEY_A, KEY_D}) {
            key[k] = 1;
        }
        key[(tick / 60) % 2 ? KEY_W : KEY_S] = 1;
        GameTimer::game_ticker = 1;
        play->tick();
        screen.endOfTick();
    }
    GameManager::setPresentHook(nullptr);
    TickScript::releaseAll();

    Outcome outcome{GameManager::game_score,
                    PlayState::ship->getLife(),
                    play->getBoss()->getLife(),
                    {},
                    ProjectileFactory::projectilePool.size()};
    for (const auto& enemy : EnemyFactory::enemyPool) {
        outcome.enemies.insert(outcome.enemies.end(), {enemy->x, enemy->y, enemy->status});
    }
    play->unloadLevel(PlayState::currentLevel);
    delete play;
    return outcome;
}

TEST_F(FramesTest, PlayShowsTheSamePixelsAndEndsTheSame) {
    Screen first;
    Screen cheap;
    const Outcome firstOutcome = playStretch(true, first);
    const Outcome cheapOutcome = playStretch(false, cheap);
    expectSameScreens(first, cheap);
    EXPECT_TRUE(firstOutcome == cheapOutcome);
    // The stretch is one in which things happen.
    EXPECT_GT(firstOutcome.score, 0);
    EXPECT_LT(firstOutcome.bossLife, 1000);
    EXPECT_LT(firstOutcome.life, 150);
    EXPECT_TRUE(Message::shown().empty());
}

} // namespace
