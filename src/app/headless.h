#pragma once

#include <string>

namespace ReplaySession {

// Starts the library without a display for --verify; returns an empty string or the error.
std::string startHeadless();

} // namespace ReplaySession
