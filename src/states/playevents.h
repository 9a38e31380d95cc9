#pragma once

#include <cstdint>

// What happens to a game, announced by the play state, the one place that knows: a game
// began, the ship was destroyed, a stage was cleared, and the game ended and how. Whoever
// must act on these (the recorder, the music, the hall of fame) subscribes as a listener;
// nothing else finds out by looking at the play state.
//
// Every game that begins ends exactly once: `gameStarted` comes first, in the play state's
// run() before its first tick; `gameEnded` last, as run() returns, after the game-over
// screen when there is one. Listeners are told in the order they subscribed, on the main
// thread.
namespace PlayEvents {

enum class Ending {
    // The ship was destroyed (the game-over screen followed, or the program ended on the
    // way there).
    DESTROYED,
    // The last stage was cleared.
    CLEARED,
    // The player left with Escape.
    LEFT,
    // The program is ending during the game: the close button, a signal, the display gone.
    CLOSED,
};

struct GameStart {
    // The game is a recording played back (--replay, --verify, a demo), not the player's:
    // nothing that keeps the player's games takes it.
    bool replay = false;
};

struct GameEnd {
    Ending ending = Ending::LEFT;
    // The stage being played when the game ended, from 1.
    int stage = 1;
    int32_t score = 0;
    // Ticks of play the game lasted.
    int ticks = 0;
    // As in GameStart.
    bool replay = false;
};

class Listener {
  public:
    virtual ~Listener() = default;
    virtual void gameStarted(const GameStart& /*start*/) {}
    virtual void shipDestroyed(int32_t /*score*/) {}
    virtual void stageCleared(int /*stage*/, int32_t /*score*/) {}
    virtual void gameEnded(const GameEnd& /*end*/) {}
    // Where a game of the player's that ended now with `score` would place among the games
    // this listener keeps, from 1 for the best; 0 when it keeps none or the game would not
    // enter. Asked while the game-over and stage-clear banners show.
    virtual int placeFor(int32_t /*score*/) { return 0; }
};

// A listener is told of every game from now until it unsubscribes; subscribing twice has
// no further effect. The listener is not owned.
void subscribe(Listener* listener);
void unsubscribe(Listener* listener);

// The play state's announcements.
void announceGameStarted(const GameStart& start);
void announceShipDestroyed(int32_t score);
void announceStageCleared(int stage, int32_t score);
void announceGameEnded(const GameEnd& end);

// The first place a listener gives for `score` (see Listener::placeFor), or 0.
int askPlace(int32_t score);

} // namespace PlayEvents
