#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/replay.h"
#include "shell/atomicfile.h"

// Recording, watching and verifying games. The play state itself knows nothing of this: a
// recording observes the key set of each tick (Input), a replay is the source of those
// sets, and rand() is brought to where it stood when the recorded game began. This part
// reads and writes recordings against the game folder.
namespace ReplaySession {

// Recordings larger than this are refused: a regular file unread, any other kind (a pipe,
// a device, standard input) once this and one byte more have been read.
inline constexpr std::uintmax_t MAX_FILE_BYTES = 256u << 20;
// Every stage's level and props files and every movement script, relative to the game
// folder: what a recording's data hash covers.
std::vector<std::string> dataFiles();
std::string gameVersion();

// Reads and checks a recording against the game folder it is run from. Returns an empty
// string, or why the file cannot be played. `warning` is set when it was recorded by another
// version of the game, which is allowed.
std::string load(const std::string& path, Replay::Game& game, std::string& warning);

// load(), with the error or the warning written to `err` as "korvash: PATH: ..."; false when
// the file cannot be played.
bool loadReporting(const std::string& path, Replay::Game& game, std::FILE* err);

// Why a file cannot be written, without writing it: a probe at start so that the player
// knows before a game is played for nothing. Empty when it looks writable.
std::string unwritableReason(const std::string& path);

// Writes a recording through the atomic writer: on failure the file is as it was.
AtomicFile::Result save(const std::string& path, const Replay::Game& game);

} // namespace ReplaySession
