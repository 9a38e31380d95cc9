// The title menu and a stretch of play on the real content, played the reference way (the
// background masked through a scroll buffer, the title presented every tick, the heads-up
// display painted every tick, every shot asking the whole enemy pool) and the game's own way:
// the screen shows the same pixels after every tick, and the game ends in the same state.
#include <allegro.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "shell/gamestatemanager.h"
#include "shell/seams.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/ship.h"
#include "states/playstate.h"
#include "states/titlestate.h"
#include "support/reference.h"
#include "support/tickscript.h"
#include "weapons/projectilefactory.h"
#include "world/enemyfactory.h"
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

void expectSameScreens(const Screen& reference, const Screen& game) {
    ASSERT_EQ(reference.digests.size(), game.digests.size());
    for (size_t tick = 0; tick < reference.digests.size(); ++tick) {
        ASSERT_EQ(reference.digests[tick], game.digests[tick]) << "after tick " << tick;
    }
    ASSERT_EQ(reference.copies.size(), game.copies.size());
    for (size_t i = 0; i < reference.copies.size(); ++i) {
        for (int y = 0; y < 480; ++y) {
            ASSERT_EQ(std::memcmp(reference.copies[i]->line[y], game.copies[i]->line[y], 640 * 2),
                      0)
                << "after tick " << i * Screen::CHECKPOINT << ", row " << y;
        }
    }
}

class FramesTest : public ::testing::Test {
  protected:
    void SetUp() override { Seams::clearMessages(); }
    void TearDown() override { Seams::setPresentHook(nullptr); }
};

// Walks the menu down and up with pauses between, then quits.
void playTitle(TitleState& title, Screen& screen) {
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
    Seams::setPresentHook([&](BITMAP* frame) { screen.present(frame); });
    title.run();
    screen.endOfTick();
    Seams::setPresentHook(nullptr);
}

TEST_F(FramesTest, TitleMenuShowsTheSamePixels) {
    Screen reference;
    Screen game;
    {
        Reference::Title title;
        playTitle(title, reference);
    }
    {
        TitleState title;
        playTitle(title, game);
    }
    EXPECT_GT(reference.digests.size(), 180u);
    expectSameScreens(reference, game);
}

// The pilot fires all the time and sweeps up and down; at tick 150 the boss is brought to
// the screen's right edge, so the stretch holds the level's enemies, the power-ups, the boss's
// arrival and its bursts. Left and right are held together: that keeps a ship without life
// playing.
Outcome playStretch(PlayState* play, Screen& screen) {
    GameRandom::restart(0);
    play->init();
    play->loadLevel(PlayState::currentLevel);
    Seams::setPresentHook([&](BITMAP* frame) { screen.present(frame); });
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
    Seams::setPresentHook(nullptr);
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
    Screen reference;
    Screen game;
    const Outcome referenceOutcome = playStretch(new Reference::Play(), reference);
    const Outcome gameOutcome = playStretch(PlayState::getInstance(), game);
    expectSameScreens(reference, game);
    EXPECT_TRUE(referenceOutcome == gameOutcome);
    // The stretch is one in which things happen.
    EXPECT_GT(referenceOutcome.score, 0);
    EXPECT_LT(referenceOutcome.bossLife, 1000);
    EXPECT_LT(referenceOutcome.life, 150);
    EXPECT_TRUE(Seams::messagesShown().empty());
}

} // namespace
