#pragma once

#include <cstdio>

#include "app/commandline.h"

namespace ReplaySession {

// --verify: replays, prints "tick T DIGEST" every `digestEvery` ticks and "final T DIGEST";
// returns the exit status: 0, 1 when a digest differs from the file's or from --expect, 2
// when the file cannot be played.
int verify(const CommandLine& line, std::FILE* out, std::FILE* err);

} // namespace ReplaySession
