#include <allegro.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "playfixture.h"
#include "shell/gamestatemanager.h"
#include "shell/seams.h"
#include "states/creditstate.h"
#include "states/gameoverstate.h"
#include "states/titlestate.h"

namespace {

// The window's close button raises the flag between two ticks, as the library's callback
// does; every screen's loop must return at its next check, and the title with it.
class CloseRequest : public PlayFixture {
  protected:
    void TearDown() override {
        Seams::clearCloseRequest();
        PlayFixture::TearDown();
    }

    // Runs `run` with the flag raised before tick `at`; returns the ticks started.
    int runClosingAt(int at, const std::function<TickScript::Keys(int)>& keys,
                     const std::function<void()>& run) {
        TickScript script([&](int tick) {
            if (tick == at) {
                GameManager::requestClose();
            }
            return keys(tick);
        });
        run();
        return script.started();
    }
};

TEST_F(CloseRequest, EndsEveryScreen) {
    struct Case {
        const char* what;
        std::function<TickScript::Keys(int)> keys;
        std::function<void()> run;
    };
    auto none = [](int) { return TickScript::Keys{}; };
    TitleState title;
    title.init();
    const Case cases[] = {
        {"title", none, [&] { title.run(); }},
        {"credits", none, [] { GameStateManager::runNested(CreditState::getInstance()); }},
        {"game over", none, [] { GameStateManager::runNested(GameOverState::getInstance()); }},
        {"play",
         [](int) {
             return TickScript::Keys{KEY_K, KEY_D};
         },
         [this] { state->run(); }},
        {"play, paused",
         [](int tick) { return tick == 3 ? TickScript::Keys{KEY_P} : TickScript::Keys{}; },
         [this] { state->run(); }},
    };
    for (const Case& c : cases) {
        Seams::clearCloseRequest();
        EXPECT_EQ(runClosingAt(6, c.keys, c.run), 7) << c.what;
    }
    // Play unloaded its level on the way out.
    EXPECT_EQ(state->getBoss(), nullptr);
    EXPECT_TRUE(EnemyFactory::enemyPool.empty());
    EXPECT_TRUE(ProjectileFactory::projectilePool.empty());
}

TEST_F(CloseRequest, FromANestedScreenEndsTheTitleToo) {
    TitleState title;
    title.init();
    std::string entered;
    title.setNestedStates(
        [&] {
            entered = "credits";
            return CreditState::getInstance();
        },
        [&] {
            entered = "play";
            return PlayState::getInstance();
        });
    // Down selects Credits, Enter enters it; the close comes while the credits scroll.
    const int ticks = runClosingAt(
        20,
        [](int tick) {
            if (tick == 0) {
                return TickScript::Keys{KEY_DOWN};
            }
            return tick == 1 ? TickScript::Keys{KEY_ENTER} : TickScript::Keys{};
        },
        [&] { title.run(); });
    EXPECT_EQ(entered, "credits");
    EXPECT_EQ(ticks, 21);
    EXPECT_TRUE(title.isRunning()) << "left by the close, not by Quit";
}

} // namespace
