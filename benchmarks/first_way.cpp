// Linked with the game's own main routine into korvash_first_way: the game as it was first
// written, every picture drawn masked, the title presented every tick and every shot asking
// the whole enemy pool. It plays the same game; scripts/measure_cpu.sh --compare measures it
// beside the game to show what the cheaper ways bought.
#include "shell/picture.h"
#include "world/enemygrid.h"

namespace {

// Both flags are constant-initialised to false before any dynamic initialisation runs.
const bool firstWay = [] {
    Picture::referenceDrawing = true;
    EnemyGrid::askWholePool = true;
    return true;
}();

} // namespace
