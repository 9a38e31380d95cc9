// The play state announces each game's start, its events and its one end.
#include "states/playevents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "playfixture.h"
#include "shell/gamemanager.h"
#include "shell/input.h"
#include "shell/seams.h"

namespace {

// Writes what it hears as one line of text per announcement, in the order heard, so a test can
// compare a whole sequence, including missing or repeated calls, with one vector.
class Journal : public PlayEvents::Listener {
  public:
    void gameStarted(const PlayEvents::GameStart& start) override {
        said.push_back(start.replay ? "replay started" : "started");
    }
    void shipDestroyed(int32_t score) override {
        said.push_back("destroyed " + std::to_string(score));
    }
    void stageCleared(int stage, int32_t score) override {
        said.push_back("cleared " + std::to_string(stage) + " " + std::to_string(score));
    }
    void gameEnded(const PlayEvents::GameEnd& end) override {
        // Indexed by the numeric value of the ending, so the order here must follow that of the
        // enumeration: value 2 is written as "LEFT".
        static const char* const NAMES[] = {"DESTROYED", "CLEARED", "LEFT", "CLOSED"};
        said.push_back(std::string("ended ") + NAMES[static_cast<int>(end.ending)] + " stage " +
                       std::to_string(end.stage) + " ticks " + std::to_string(end.ticks));
    }
    std::vector<std::string> said;
};

TEST(PlayEventsTest, ListenersAreToldInOrderOnceEachAndNoMoreOnceUnsubscribed) {
    Journal first, second;
    PlayEvents::subscribe(&first);
    PlayEvents::subscribe(&second);
    // A second subscription of the same listener must change nothing: "started" appears once in
    // its journal, and one unsubscribe is enough to silence it.
    PlayEvents::subscribe(&first);
    PlayEvents::announceGameStarted({});
    PlayEvents::unsubscribe(&second);
    PlayEvents::announceStageCleared(1, 1200);
    PlayEvents::unsubscribe(&first);
    // Nobody is subscribed by now, so this must pass without reaching either journal.
    PlayEvents::announceGameEnded({});
    EXPECT_EQ(first.said, (std::vector<std::string>{"started", "cleared 1 1200"}));
    EXPECT_EQ(second.said, (std::vector<std::string>{"started"}));
}

// A listener that leaves while it is told does not stop the others from hearing.
TEST(PlayEventsTest, AListenerMayUnsubscribeWhileItIsTold) {
    class Leaver : public Journal {
      public:
        void gameStarted(const PlayEvents::GameStart& start) override {
            Journal::gameStarted(start);
            // The list of listeners changes here while the announcement is still going through it.
            // The stayer comes next in that list and must not be skipped.
            PlayEvents::unsubscribe(this);
        }
    } leaver;
    Journal stayer;
    PlayEvents::subscribe(&leaver);
    PlayEvents::subscribe(&stayer);
    PlayEvents::announceGameStarted({});
    // The second announcement finds the leaver gone, which gives one line for it and two for the
    // stayer.
    PlayEvents::announceGameStarted({});
    PlayEvents::unsubscribe(&stayer);
    EXPECT_EQ(leaver.said.size(), 1u);
    EXPECT_EQ(stayer.said.size(), 2u);
}

// The banners ask where a score would place; the first listener that keeps games answers.
TEST(PlayEventsTest, ThePlaceOfAScoreIsTheFirstListenersThatGivesOne) {
    struct Keeps : PlayEvents::Listener {
        explicit Keeps(int given) : place(given) {}
        int placeFor(int32_t score) override { return score > 0 ? place : 0; }
        int place;
    };
    Keeps none(0);
    Keeps third(3);
    Keeps first(1);
    // With no listener at all the answer is 0, the same as when nobody gives a place.
    EXPECT_EQ(PlayEvents::askPlace(100), 0);
    PlayEvents::subscribe(&none);
    EXPECT_EQ(PlayEvents::askPlace(100), 0);
    PlayEvents::subscribe(&third);
    PlayEvents::subscribe(&first);
    // Third was subscribed before first, so the answer is 3: order of subscription decides, not
    // the better place.
    EXPECT_EQ(PlayEvents::askPlace(100), 3);
    EXPECT_EQ(PlayEvents::askPlace(0), 0);
    PlayEvents::unsubscribe(&third);
    EXPECT_EQ(PlayEvents::askPlace(100), 1);
    PlayEvents::unsubscribe(&none);
    PlayEvents::unsubscribe(&first);
}

} // namespace

namespace {

class PlayAnnouncements : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Subscribed once the fixture has called init(), so the journal holds what the test itself
        // sets off.
        PlayEvents::subscribe(&journal);
    }
    void TearDown() override {
        // The journal is a member of the test object, so it must be off the list before that
        // object goes.
        PlayEvents::unsubscribe(&journal);
        PlayFixture::TearDown();
    }
    Journal journal;
};

// Run to its end by Escape or by the program ending: one start, one end, naming how.
TEST_F(PlayAnnouncements, RunAnnouncesItsStartAndOneEndingNamingHow) {
    struct Case {
        const char* what;
        bool close;
        std::string ended;
    };
    const Case cases[] = {
        {"Escape", false, "ended LEFT stage 1 ticks 5"},
        {"close", true, "ended CLOSED stage 1 ticks 5"},
    };
    for (const Case& c : cases) {
        // Both cases run the same state, so the lines and the close request of the case before
        // must not carry over.
        journal.said.clear();
        Seams::clearCloseRequest();
        TickScript script([&](int tick) {
            // Ticks count from 0: 0 to 4 are played and the sixth call ends the game, hence "ticks
            // 5" for both endings.
            if (tick == 5 && c.close) {
                GameManager::requestClose();
            }
            return tick == 5 && !c.close ? TickScript::Keys{KEY_ESC} : TickScript::Keys{};
        });
        state->run();
        EXPECT_EQ(journal.said, (std::vector<std::string>{"started", c.ended})) << c.what;
    }
}

} // namespace
