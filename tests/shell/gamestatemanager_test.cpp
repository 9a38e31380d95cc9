/*
 * Checks the stack of game states and who destroys them. GameStateManager::runNested takes a state
 * made with new, initialises it, makes it current while it runs and destroys it on return, so the
 * tests never delete one. Probe states note what happened to them in flags and in a counter that
 * belongs to the test.
 */
#include <gtest/gtest.h>
#include <set>

#include "shell/gamestatemanager.h"

namespace {

// A state that reports its destruction and, when asked, runs another state nested in its
// own run, the way the title menu enters credits and play.
class ProbeState : public GameState {
  public:
    // The counter is held by reference because it is read after the state is gone; it must outlive
    // the state.
    ProbeState(int& destroyedCount, std::function<void(ProbeState*)> whenRun = nullptr)
        : destroyed(destroyedCount), onRun(std::move(whenRun)) {}
    ~ProbeState() override { ++destroyed; }
    void init() override { initialised = true; }
    void pause() override {}
    void run() override {
        ran = true;
        if (onRun) {
            onRun(this);
        }
    }
    void update() override {}
    void clean() override {}

    bool initialised = false;
    bool ran = false;
    // Numbers the states from 1 in order of construction. Unlike an address, which the heap may
    // hand out again after a delete, a serial tells two states apart.
    const int serial = ++constructed;
    static inline int constructed = 0;

  private:
    int& destroyed;
    std::function<void(ProbeState*)> onRun;
};

TEST(GameStateManager, NestedStateRunsOnTopAndIsDestroyedOnReturn) {
    int destroyed = 0;
    GameState* seenDuringNested = nullptr;
    GameState* seenAfterNested = nullptr;
    auto* outer = new ProbeState(destroyed, [&](ProbeState*) {
        auto* inner = new ProbeState(destroyed, [&](ProbeState* self) {
            seenDuringNested = GameStateManager::getCurrentState();
            EXPECT_TRUE(self->initialised);
        });
        GameStateManager::runNested(inner);
        EXPECT_EQ(seenDuringNested, inner);
        // Read while outer is still running but inner has returned, so outer must be current
        // again.
        seenAfterNested = GameStateManager::getCurrentState();
    });
    GameStateManager::runNested(outer);
    EXPECT_EQ(seenAfterNested, outer);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(GameStateManager::isEmpty());
}

TEST(GameStateManager, EachEntryGetsAFreshState) {
    int destroyed = 0;
    std::set<int> seen;
    for (int i = 0; i < 2; ++i) {
        auto* state = new ProbeState(destroyed, [&](ProbeState* self) {
            EXPECT_TRUE(self->initialised);
            EXPECT_EQ(GameStateManager::getCurrentState(), self);
            seen.insert(self->serial);
        });
        // Construction alone does not initialise; the callback sees the flag set because runNested
        // calls init before run.
        EXPECT_FALSE(state->initialised);
        GameStateManager::runNested(state);
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(GameStateManager, PoppingNullRemovesItAndDestroysNothing) {
    int destroyed = 0;
    auto* below = new ProbeState(destroyed);
    GameStateManager::pushState(below);
    GameStateManager::pushState(nullptr);
    EXPECT_EQ(GameStateManager::getCurrentState(), nullptr);
    // The null takes up an entry of its own, so two pops are needed to empty the stack, and only
    // the second destroys a state.
    GameStateManager::popState();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(GameStateManager::getCurrentState(), below);
    GameStateManager::popState();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(GameStateManager::isEmpty());
}

} // namespace
