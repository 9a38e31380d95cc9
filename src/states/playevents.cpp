/*
 * Relays each event of a game to one shared list of listener pointers, in the order they joined,
 * and asks the same list for a placing until one listener gives it.
 */
#include "states/playevents.h"

#include <algorithm>
#include <vector>

namespace PlayEvents {

namespace {

// Built on the first call, so even a static object's constructor may subscribe.
std::vector<Listener*>& listeners() {
    static std::vector<Listener*> subscribed;
    return subscribed;
}

// A listener may unsubscribe (or subscribe another) while it is told: each announcement
// walks a copy.
template <typename Call> void tell(Call call) {
    // The copy keeps this loop's iterators valid; the lookup in the live list skips a listener
    // that an earlier one has just removed and perhaps deleted. One added meanwhile waits for the
    // next announcement.
    const std::vector<Listener*> now = listeners();
    for (Listener* listener : now) {
        const auto& current = listeners();
        if (std::find(current.begin(), current.end(), listener) != current.end()) {
            call(*listener);
        }
    }
}

} // namespace

void subscribe(Listener* listener) {
    auto& all = listeners();
    if (listener && std::find(all.begin(), all.end(), listener) == all.end()) {
        all.push_back(listener);
    }
}

void unsubscribe(Listener* listener) {
    auto& all = listeners();
    // An unknown pointer changes nothing.
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

void announceGameStarted(const GameStart& start) {
    tell([&start](Listener& listener) { listener.gameStarted(start); });
}

void announceShipDestroyed(int32_t score) {
    tell([score](Listener& listener) { listener.shipDestroyed(score); });
}

void announceStageCleared(int stage, int32_t score) {
    tell([stage, score](Listener& listener) { listener.stageCleared(stage, score); });
}

void announceGameEnded(const GameEnd& end) {
    tell([&end](Listener& listener) { listener.gameEnded(end); });
}

int askPlace(int32_t score) {
    for (Listener* listener : listeners()) {
        const int place = listener->placeFor(score);
        if (place > 0) {
            return place;
        }
    }
    return 0;
}

} // namespace PlayEvents
