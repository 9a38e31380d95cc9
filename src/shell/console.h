#pragma once

// Where the program's standard output and error go when no one redirected them. On Linux
// they stay as they are. Windows builds the program for the desktop, without a console of
// its own, so a double click opens no console window: started from a console (cmd,
// PowerShell, Windows Terminal), it takes that console for whatever was not redirected to
// a file or pipe, so its messages and --verify's digests show there and Ctrl+C reaches it.
// Started with no console at all, what it writes to stderr is kept and shown in one message
// box as it exits: a command line a shortcut got wrong, a recording that cannot be saved.
namespace Console {

// Call first in main, before anything is written and before the signal handling.
void attach();

// Whether stderr is being kept for the box at exit: a text the program shows in a box of
// its own anyway need not go there too.
bool stderrKept();

} // namespace Console
