#pragma once

// SIGINT, SIGTERM and SIGHUP (a closed terminal) end the game the way the close button does: the
// state loops unwind to main, which shuts the library down and exits with 128 + the signal's
// number.
//
// The signals are blocked in every thread and taken by a watcher thread of their own, so
// they never interrupt the game or the library in the middle of anything (the library's own
// handlers would shut it down from inside the signal and can deadlock there). A message box
// that is open at the time is closed, so it is not left on screen. A second signal while the
// game is still shutting down does not cut the save of a game in progress short: the process
// ends once savedAll() has been called, or 2 s after that signal, whichever comes first,
// with 128 + the first signal's number.
namespace Signals {

// Call first in main, before the library starts any thread: threads inherit the blocked
// set. Dispositions inherited as "ignore" are reset, so the signals still arrive.
void install();

// The signal that asked the game to end, 0 while none has.
int received();

// Everything the player keeps has been written: a second signal may now end the process at
// once.
void savedAll();

} // namespace Signals
